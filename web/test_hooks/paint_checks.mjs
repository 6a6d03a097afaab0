// The frames painted only where they changed, and the last one painted again whole, followed
// at the module's call to paint each.
import { kDrawAll } from '../page/tile_painting.mjs';

export function paintChecks(page, tiles) {
  let paintedInPart = 0;
  let painted = 0;
  let lastPaint = null;
  const paint = page.paint;
  page.paint = (u32, f32, start, count, u8, bytes, byteCount, layerAction, layerWords, whole, ...where) => {
    lastPaint = { u32, f32, start, count, textBytes: u8.subarray(bytes, bytes + byteCount) };
    painted += 1;
    if (!whole) {
      paintedInPart += 1;
    }
    paint(u32, f32, start, count, u8, bytes, byteCount, layerAction, layerWords, whole, ...where);
  };
  const decoder = new TextDecoder();
  return {
    // Frames painted, whole or in part.
    framesPainted: () => painted,
    // Frames painted only where they changed.
    framesPaintedInPart: () => paintedInPart,
    // The pixels the pictures of texts hold, four bytes each.
    textPicturePixels: () => tiles.textPicturePixels(),
    // Every text of the last frame painted, one after another.
    lastFrameText: () => (lastPaint === null ? '' : decoder.decode(lastPaint.textBytes)),
    // The last frame painted again, whole and from its commands alone, for a test to compare
    // with what painting it a part at a time left on the canvas.
    paintLastFrameWhole() {
      const p = lastPaint;
      if (p === null || p.u32.length === 0) {
        throw new Error('no frame painted, or the module\'s memory moved since');
      }
      tiles.paintCommands(p.u32, p.f32, p.start, p.textBytes, kDrawAll, 0, true, [], [[p.start, p.start + p.count]]);
    },
  };
}
