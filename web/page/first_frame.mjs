// The module reports each frame it drew; the first ends the loading screen, and when it came
// is the page's start.
export function makeFirstFrame() {
  let first = null;
  let resolveReady;
  const ready = new Promise((resolve) => {
    resolveReady = resolve;
  });
  function frameDrawn() {
    if (first === null) {
      // Milliseconds since navigation started.
      first = performance.now();
      document.getElementById('loading').classList.add('done');
      resolveReady();
    }
  }
  return { frameDrawn, ready, milliseconds: () => first };
}
