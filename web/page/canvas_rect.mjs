// A rect the module wrote at `out` in canvas pixels (left, top, width, height as floats), in
// CSS pixels of the page.
export function pageRectOf(canvas, module, out) {
  const [left, top, width, height] = Array.from(module.HEAPF32.subarray(out >> 2, (out >> 2) + 4));
  const rect = canvas.getBoundingClientRect();
  const ratio = canvas.width / rect.width;
  return { x: rect.left + left / ratio, y: rect.top + top / ratio, width: width / ratio, height: height / ratio };
}
