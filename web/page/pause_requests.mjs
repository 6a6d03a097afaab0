// What asks the match to pause: Escape, back, the page hidden, the phone turned upright under
// the rotate hint. `onKey` hears of every key, before the game does.
export function listenForPauseRequests(game, onKey) {
  function pauseRequest() {
    if (game.handle !== 0) {
      game.module._mw_pause_request(game.handle);
    }
  }

  // Back, once a person has touched the page, asks for the pause panel; pressed again without
  // touching in between it leaves as usual.
  let backHeld = false;
  function holdBack() {
    if (!backHeld) {
      history.pushState({ mergewave: true }, '');
      backHeld = true;
    }
  }
  window.addEventListener('popstate', () => {
    if (backHeld) {
      backHeld = false;
      pauseRequest();
    }
  });

  window.addEventListener('keydown', (event) => {
    onKey();
    if (event.key === 'Escape' && !event.repeat) {
      pauseRequest();
    }
  });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      pauseRequest();
    }
  });
  const portrait = window.matchMedia('(orientation: portrait)');
  portrait.addEventListener('change', () => {
    if (portrait.matches) {
      pauseRequest();
    }
  });

  // Called at every touch.
  return { holdBack };
}
