// What the page holds: the module's memory (it only grows, as wasm memory does) and the
// script's heap where the browser tells it.
export function memoryChecks(game) {
  return {
    moduleHeapBytes: () => (game.module && game.module.HEAPU8 ? game.module.HEAPU8.buffer.byteLength : 0),
    scriptHeapBytes: () => (performance.memory ? performance.memory.usedJSHeapSize : 0),
  };
}
