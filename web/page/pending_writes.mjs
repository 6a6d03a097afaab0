// A phone's browser may end a page that is in the background without a word, and a closed tab
// runs nothing more: when the page is hidden or goes, the game writes out at once whatever it
// holds back (the replay's last block, progress a full storage refused), however often it
// writes them otherwise.
export function saveWhenHidden(game) {
  function savePending() {
    if (game.handle !== 0) {
      game.module._mw_save_pending(game.handle);
    }
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      savePending();
    }
  });
  window.addEventListener('pagehide', savePending);
}
