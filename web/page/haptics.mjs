// The game's short vibrations, where the browser offers them; elsewhere nothing happens.
export function vibrate(milliseconds) {
  if (typeof navigator.vibrate === 'function') {
    navigator.vibrate(milliseconds);
  }
}
