// Paints a frame on the canvas: all of it, or only the tiles that changed, clipped to them. The
// background there is the kept picture of the commands' still start, or black; over it go the
// commands that reach those tiles.
import { makePainter } from './painter.mjs';

// What to do with the picture of the still start (src/drivers/web/still_layer.h).
export const kDrawAll = 0;
const kKeep = 1;
const kReuse = 2;

function clear(ctx, target) {
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, target.width, target.height);
}

// `painting` is what a painter draws with: the atlas pages, the colours, the text cache and the
// render scale.
export function makeTilePainting(canvas, context, painting) {
  const drawOnCanvas = makePainter(context, painting);
  // The still start of the frame, kept as a picture.
  const layer = document.createElement('canvas');
  const layerContext = layer.getContext('2d', { alpha: false });
  const drawOnLayer = makePainter(layerContext, painting);

  // Whether the canvas and its kept picture still hold what was painted last: a browser may
  // drop a canvas's pixels to save memory and hand it back blank.
  let pixelsKept = true;
  const pixelsLost = () => {
    pixelsKept = false;
  };
  canvas.addEventListener('contextrestored', pixelsLost);
  layer.addEventListener('contextrestored', pixelsLost);

  // The regions are x y w h of canvas pixels, as int32 words from `regionsAt`; the ranges
  // pairs of word offsets from `rangesAt`.
  function paint(u32, f32, start, count, u8, bytes, byteCount, layerAction, layerWords, whole, i32, regionsAt, regionCount, rangesAt, rangeCount) {
    const regions = [];
    for (let k = 0; k < regionCount; ++k) {
      const at = regionsAt + 4 * k;
      regions.push([i32[at], i32[at + 1], i32[at + 2] - i32[at], i32[at + 3] - i32[at + 1]]);
    }
    const ranges = [];
    for (let k = 0; k < rangeCount; ++k) {
      ranges.push([start + u32[rangesAt + 2 * k], start + u32[rangesAt + 2 * k + 1]]);
    }
    paintCommands(u32, f32, start, u8.subarray(bytes, bytes + byteCount), layerAction, layerWords, whole, regions, ranges);
  }

  function paintCommands(u32, f32, start, textBytes, layerAction, layerWords, whole, regions, ranges) {
    painting.texts.beginFrame();
    pixelsKept = true;
    if (layerAction === kKeep) {
      if (layer.width !== canvas.width || layer.height !== canvas.height) {
        layer.width = canvas.width;
        layer.height = canvas.height;
      }
      clear(layerContext, layer);
      drawOnLayer(u32, f32, start, start + layerWords, textBytes);
    }
    if (!whole && regions.length === 0) {
      return;
    }
    context.save();
    if (!whole) {
      // The regions are in the game's pixels. At every render scale the tiles' edges are whole
      // pixels of the canvas; the canvas's own last column and row may be part of one, and are
      // painted whole, as painting all of the frame paints them, never half over what was kept.
      const s = painting.scale();
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.beginPath();
      for (const [x, y, w, h] of regions) {
        const left = Math.floor(x * s);
        const top = Math.floor(y * s);
        context.rect(left, top, Math.ceil((x + w) * s) - left, Math.ceil((y + h) * s) - top);
      }
      context.clip();
    }
    if (layerAction === kKeep || layerAction === kReuse) {
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.drawImage(layer, 0, 0);
    } else {
      clear(context, canvas);
    }
    for (const [from, to] of ranges) {
      drawOnCanvas(u32, f32, from, to, textBytes);
    }
    context.restore();
  }

  return { paint, paintCommands, canvasKept: () => pixelsKept, textPicturePixels: () => painting.texts.heldPixels() };
}
