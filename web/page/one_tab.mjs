// The game plays in one tab at a time: a second tab on the same progress says that the game is
// open elsewhere instead of playing a match of its own on it, and offers to play here once the
// first tab has gone. The lock is the browser's (Web Locks); where there are none, every tab
// plays, as before.
const kLockName = 'mergewave-game';
// Set in a tab that played: a reload of it waits for its own earlier page to let go, and plays.
const kPlayedHere = 'mergewave.playedInThisTab';

function holdUntilThePageGoes() {
  return new Promise(() => {});
}

function playedHereBefore() {
  try {
    return window.sessionStorage.getItem(kPlayedHere) === '1';
  } catch (e) {
    return false;
  }
}

function notePlayedHere() {
  try {
    window.sessionStorage.setItem(kPlayedHere, '1');
  } catch (e) {
    // Without it a reload may ask to play here once more; nothing is lost.
  }
}

// Calls `start` once this tab may play.
export function playInOneTab(start) {
  const locks = navigator.locks;
  if (!locks || typeof locks.request !== 'function') {
    start();
    return;
  }
  const play = () => {
    notePlayedHere();
    start();
    return holdUntilThePageGoes();
  };
  const elsewhere = document.getElementById('elsewhere');
  const playHere = document.getElementById('play-here');
  locks
    .request(kLockName, { ifAvailable: true }, (lock) => (lock === null ? false : play()))
    .then((held) => {
      if (held !== false) {
        return undefined;
      }
      if (playedHereBefore()) {
        // This tab's own page before the reload still holds it, for a moment.
        return locks.request(kLockName, play);
      }
      document.getElementById('loading').classList.add('done');
      elsewhere.classList.add('shown');
      // Waits its turn, and keeps the game once it has it.
      return locks.request(kLockName, () => {
        playHere.classList.add('shown');
        return new Promise((taken) => {
          playHere.addEventListener(
            'click',
            () => {
              elsewhere.classList.remove('shown');
              document.getElementById('loading').classList.remove('done');
              taken(play());
            },
            { once: true },
          );
        });
      });
    })
    .catch(() => start());
}
