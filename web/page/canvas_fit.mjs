// The canvas in the game's pixels (its CSS size times the device pixel ratio), and how many of
// them make a CSS pixel: the interface keeps fingertips and letters in CSS pixels. The canvas's
// own pixels may be fewer: at a render scale under 1 the picture is painted at that share of the
// game's pixels and the browser stretches it to the same place, while the game, the pointer and
// the page's answers go on counting in the game's pixels.
export function makeCanvasFit(canvas) {
  let gameSize = [canvas.width, canvas.height];
  let scale = 1;
  // Sizes the canvas for `wantedScale`: the game's size, its pixels per CSS pixel, and 1 when
  // the canvas's pixels were made anew (and so hold nothing), else 0.
  function fit(wantedScale = 1) {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    const ownWidth = Math.max(1, Math.ceil(width * wantedScale));
    const ownHeight = Math.max(1, Math.ceil(height * wantedScale));
    let made = 0;
    if (canvas.width !== ownWidth || canvas.height !== ownHeight) {
      canvas.width = ownWidth;
      canvas.height = ownHeight;
      made = 1;
    }
    gameSize = [width, height];
    scale = wantedScale;
    return [width, height, canvas.clientHeight > 0 ? height / canvas.clientHeight : ratio, made];
  }
  return {
    canvas,
    fit,
    // The share of the game's pixels the canvas is painted at.
    scale: () => scale,
    // The game's pixels to a CSS pixel of the canvas as it shows now.
    perCssPixel: () => gameSize[0] / canvas.getBoundingClientRect().width,
  };
}
