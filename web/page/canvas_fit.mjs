// The canvas in device pixels, and how many of them make a CSS pixel: the interface keeps
// fingertips and letters in CSS pixels.
export function fitCanvas(canvas) {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  return [width, height, canvas.clientHeight > 0 ? height / canvas.clientHeight : ratio];
}
