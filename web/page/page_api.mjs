// window.mergewave, for tools and tests: the script runner's protocol on the running game
// (docs/script-protocol.md), where objects show, and replays verified as `mergewave verify`
// does. What only the tests ask is in web/test-hooks.js, which players never download.
import { pageRectOf } from './canvas_rect.mjs';
import { loaded } from './game_handle.mjs';
import { withBytes } from './module_memory.mjs';
import { replayBytes } from './replay_sharing.mjs';

export function makePageApi({ version, game, view, firstFrame }) {
  return {
    version,
    ready: firstFrame.ready,
    // Runs script lines (several may be given, one per line) and returns what
    // `mergewave script` prints for them.
    run(text) {
      const m = loaded(game);
      const lines = String(text).split(/\r?\n/);
      if (lines.length > 1 && lines[lines.length - 1] === '') {
        lines.pop();
      }
      let printed = '';
      for (const line of lines) {
        printed += m.ccall('mw_run_line', 'string', ['number', 'string'], [game.handle, line]);
      }
      return printed;
    },
    // What `mergewave script` would exit with if the lines run so far were the script.
    status() {
      return loaded(game)._mw_script_status(game.handle);
    },
    // From now on only script lines advance the game, on the runner's services, from the
    // runner's start with this seed.
    beginScript(seed = '0') {
      const m = loaded(game);
      if (m.ccall('mw_begin_script', 'number', ['number', 'string'], [game.handle, String(seed)]) !== 1) {
        throw new Error(`mergewave: a seed is an unsigned 64-bit decimal number, got '${seed}'`);
      }
    },
    // Where an object shows, in CSS pixels of the page.
    locate(selector) {
      const m = loaded(game);
      const out = m._malloc(16);
      try {
        const error = m.ccall('mw_locate', 'string', ['number', 'string', 'number'], [game.handle, selector, out]);
        if (error !== '') {
          throw new Error(`mergewave: ${error}`);
        }
        return pageRectOf(view, m, out);
      } finally {
        m._free(out);
      }
    },
    // The interface element that takes the pointer at a point of the page (CSS pixels), or
    // null where a tap reaches the board.
    interfaceAt(x, y) {
      const m = loaded(game);
      const rect = view.canvas.getBoundingClientRect();
      const ratio = view.perCssPixel();
      const name = m.ccall('mw_interface_at', 'string', ['number', 'number', 'number'], [game.handle, (x - rect.left) * ratio, (y - rect.top) * ratio]);
      return name === '' ? null : name;
    },
    // A replay (its bytes, or a text with a replay link) played again here as
    // `mergewave verify` does: its line.
    verifyReplay(given) {
      const m = loaded(game);
      return withBytes(game, replayBytes(given), (at, size) => m.ccall('mw_verify_replay', 'string', ['number', 'number', 'number'], [game.handle, at, size]));
    },
    // Milliseconds from navigation to the first frame on the canvas.
    firstFrameMilliseconds: firstFrame.milliseconds,
  };
}
