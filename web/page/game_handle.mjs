// The running game as the page reaches it: the module, and the handle main() gave the page
// (0 until then).
export function makeGameHandle() {
  return { module: null, handle: 0 };
}

// The module, for a call that needs the game made.
export function loaded(game) {
  if (game.handle === 0) {
    throw new Error('mergewave: the game is still loading');
  }
  return game.module;
}
