// What the game shows and keeps, asked of the module: whether progress is kept, the replay
// viewer, the card's buttons, the last links shared and what the browser promised about
// storage.
import { pageRectOf } from '../page/canvas_rect.mjs';
import { loaded } from '../page/game_handle.mjs';
import { replayBytes } from '../page/replay_sharing.mjs';

export function gameChecks(page, game, view, replays, persistence) {
  let lastShared = '';
  const shareLink = page.shareLink;
  page.shareLink = (link) => {
    lastShared = link;
    shareLink(link);
  };
  let lastBackup = '';
  const shareBackup = page.shareBackup;
  page.shareBackup = (link, bytes, name) => {
    lastBackup = link;
    shareBackup(link, bytes, name);
  };
  return {
    // The share of the game's pixels the canvas is painted at now.
    renderScale: () => view.scale(),
    keepsProgress() {
      return loaded(game)._mw_keeps_progress(game.handle) === 1;
    },
    // Replays: open one (its bytes, or a text with a replay link), the viewer's state and its
    // buttons, and the last link the page shared.
    openReplay(given, from = 'a test') {
      loaded(game);
      replays.open(replayBytes(given), from);
    },
    // What the sprite atlas holds (its pages are the page's canvases): bytes, the cap on
    // them, pictures, pictures made so far.
    atlasHeld() {
      const [bytes, cap, pictures, made] = loaded(game).ccall('mw_atlas_held', 'string', ['number'], [game.handle]).split(' ').map(Number);
      return { bytes, cap, pictures, made };
    },
    viewerState() {
      return loaded(game).ccall('mw_viewer_state', 'string', ['number'], [game.handle]);
    },
    // 0 pause, 1 to 4 the speeds 1x to 8x, 6 follow, 7 close, 8 watch again.
    pressViewer(control) {
      loaded(game)._mw_press_viewer(game.handle, control);
    },
    lastReplayLink: () => lastShared,
    // The link of the last backup of the progress the page made.
    lastBackupLink: () => lastBackup,
    // Where a button of the card that shows is, in CSS pixels of the page, or null.
    cardButton(index) {
      const m = loaded(game);
      const out = m._malloc(16);
      try {
        return m._mw_card_button(game.handle, index, out) === 1 ? pageRectOf(view, m, out) : null;
      } finally {
        m._free(out);
      }
    },
    // Whether the browser promised to keep the site's storage under pressure: true, false, or
    // null while it has not answered.
    storagePersisted: () => persistence.granted,
  };
}
