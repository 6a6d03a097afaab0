// A rect the module wrote at `out` in the game's pixels (left, top, width, height as floats),
// in CSS pixels of the page; `view` is the canvas's fit (canvas_fit.mjs).
export function pageRectOf(view, module, out) {
  const [left, top, width, height] = Array.from(module.HEAPF32.subarray(out >> 2, (out >> 2) + 4));
  const rect = view.canvas.getBoundingClientRect();
  const ratio = view.perCssPixel();
  return { x: rect.left + left / ratio, y: rect.top + top / ratio, width: width / ratio, height: height / ratio };
}
