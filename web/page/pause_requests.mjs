// What the player asks of the game beyond the pointer: a pause when the page is hidden or the
// phone turned upright under the rotate hint, and a back for Escape and the browser's back,
// which the game decides about (it closes what is open, and pauses a match with nothing open).
// `onKey` hears of every key, before the game does.
export function listenForPauseRequests(game, onKey) {
  function pauseRequest() {
    if (game.handle !== 0) {
      game.module._mw_pause_request(game.handle);
    }
  }
  function backRequest() {
    if (game.handle !== 0) {
      game.module._mw_back_request(game.handle);
    }
  }

  // Back, once a person has touched the page, goes to the game; pressed again without touching
  // in between it leaves as usual, unless the game said it still has something open to close.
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
      backRequest();
    }
  });

  window.addEventListener('keydown', (event) => {
    onKey();
    if (event.key === 'Escape' && !event.repeat) {
      backRequest();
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

  return {
    // Called at every touch.
    holdBack,
    // The game dealt with a back; another would still close something.
    backHandled(moreToClose) {
      if (moreToClose) {
        holdBack();
      }
    },
  };
}
