// Without this the browser may clear the site's storage, progress and all, when it runs
// short of space. The answer is the browser's: `granted` is null until it comes, or where it
// cannot be asked; the game's settings say what the browser promised.
export function makePersistence(game) {
  const persistence = { granted: null };

  function tellGame() {
    if (game.handle && persistence.granted !== null) {
      game.module._mw_storage_promised(game.handle, persistence.granted ? 1 : 0);
    }
  }

  function ask() {
    if (!navigator.storage || typeof navigator.storage.persist !== 'function') {
      persistence.granted = false;
      tellGame();
      return;
    }
    navigator.storage
      .persisted()
      .then((already) => already || navigator.storage.persist())
      .then((granted) => {
        persistence.granted = granted === true;
        tellGame();
      })
      .catch(() => {
        persistence.granted = false;
        tellGame();
      });
  }

  return { state: persistence, ask, tellGame };
}
