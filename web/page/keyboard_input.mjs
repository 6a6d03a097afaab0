// The board from the keyboard, as on the desktop: the arrows move the game's cursor from cell
// to cell, Enter or Space taps its cell. Enter and Space on a focused button are the button's;
// an arrow takes the focus off the mirror's buttons, so that the next Enter is the board's.
const kCursorKeys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Enter: 4, ' ': 4 };
const kPress = 4;

export function listenForCursorKeys(game, controls) {
  window.addEventListener('keydown', (event) => {
    const key = kCursorKeys[event.key];
    if (key === undefined || game.handle === 0 || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const focused = document.activeElement;
    if (key === kPress && ((focused && focused !== document.body) || event.repeat)) {
      return;
    }
    if (key !== kPress && controls.contains(focused)) {
      focused.blur();
    }
    event.preventDefault();
    game.module._mw_key(game.handle, key);
  });
}
