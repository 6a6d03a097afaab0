// Texts a frame shows again and again (a health under every enemy, the shop's prices) are
// drawn once into pictures of their own and copied after: the canvas laid out and filled the
// same glyphs hundreds of times a frame. A text becomes a picture the second frame it shows,
// a few new ones a frame, and past a cap the pictures used longest ago go first.
import { blockLeft, fillLines, fontOfSize, kLargestFont, makeTextLayout } from './text_layout.mjs';

// 6.3 MB of pictures at most: with the atlas's pages (page/atlas_upload.mjs), the page's
// caches stay within 24 MB.
export const kTextPicturePixels = 1.5 * 1024 * 1024;
const kLargestTextPicture = 512 * 256;
const kNewTextPicturesPerFrame = 12;
const kTextSeenCap = 4096;

// One cache for every 2D context that draws texts; `beginFrame` before each frame painted.
// `scale` is the render scale the contexts paint at (canvas_fit.mjs), in their transform;
// `mostPixels` what the pictures may hold together.
export function makeTextCache(cssColour, scale = () => 1, { mostPixels = kTextPicturePixels } = {}) {
  const layOut = makeTextLayout();
  const textPictures = new Map(); // in the order they were last used
  const textSeen = new Map(); // texts drawn directly: the frame they last were
  let textPicturePixels = 0;
  let newTextPictures = 0;
  // Frames painted, for what is kept in order of last use.
  let paintFrame = 0;

  function beginFrame() {
    paintFrame += 1;
    newTextPictures = 0;
  }

  function drawText(ctx, text, x, y, w, h, pixelSize, align, packed) {
    if (!(pixelSize >= 1)) {
      return;
    }
    const size = Math.round(Math.min(pixelSize, kLargestFont));
    const font = fontOfSize(size);
    // A text starts on a whole pixel of the canvas and its picture is made at the canvas's own
    // pixels, so that it shows the same drawn directly or copied from its picture, and a tile
    // painted again matches its neighbours.
    const s = scale();
    const key = `${packed} ${size} ${align} ${Math.round(w * 4)} ${s} ${text}`;
    let picture = textPictures.get(key);
    if (picture === undefined && textSeen.get(key) < paintFrame && newTextPictures < kNewTextPicturesPerFrame) {
      picture = makeTextPicture(ctx, key, text, font, w, size, align, packed, s);
    }
    if (picture !== undefined) {
      if (picture.frame !== paintFrame) {
        // Used this frame: the last to go.
        textPictures.delete(key);
        textPictures.set(key, picture);
        picture.frame = paintFrame;
      }
      const left = blockLeft(x, w, picture.drawnWidth, align);
      const top = y + (h - picture.drawnHeight) / 2;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(picture.canvas, Math.round(left * s) - picture.pad, Math.round(top * s) - picture.pad);
      ctx.setTransform(s, 0, 0, s, 0, 0);
      return;
    }
    if (textSeen.get(key) !== Infinity) {
      if (textSeen.size >= kTextSeenCap) {
        textSeen.clear();
      }
      textSeen.set(key, paintFrame);
    }
    const block = layOut(ctx, text, font, w);
    ctx.fillStyle = cssColour(packed);
    // On whole pixels, as its picture will be.
    fillLines(ctx, block, align, Math.round(blockLeft(x, w, block.drawnWidth, align) * s) / s, Math.round((y + (h - block.drawnHeight) / 2) * s) / s);
  }

  // Undefined when the text is too large to keep.
  // At `s` of the game's pixels; its `pad` is in the picture's own pixels.
  function makeTextPicture(ctx, key, text, font, w, size, align, packed, s) {
    const block = layOut(ctx, text, font, w);
    // Room for the glyphs that reach past their advance or below the line.
    const pad = Math.ceil((size * s) / 4) + 1;
    const width = Math.ceil(block.drawnWidth * s) + 2 * pad;
    const height = Math.ceil(block.drawnHeight * s) + 2 * pad;
    if (width * height > kLargestTextPicture) {
      // Never worth keeping: drawn directly from now on.
      textSeen.set(key, Infinity);
      return undefined;
    }
    newTextPictures += 1;
    const canvasOfText = document.createElement('canvas');
    canvasOfText.width = width;
    canvasOfText.height = height;
    const target = canvasOfText.getContext('2d');
    target.font = font;
    target.textBaseline = 'alphabetic';
    target.fillStyle = cssColour(packed);
    target.setTransform(s, 0, 0, s, pad, pad);
    fillLines(target, block, align, 0, 0);
    const picture = { canvas: canvasOfText, pad, drawnWidth: block.drawnWidth, drawnHeight: block.drawnHeight, frame: paintFrame, pixels: width * height };
    textPictures.set(key, picture);
    textPicturePixels += picture.pixels;
    for (const [oldKey, old] of textPictures) {
      if (textPicturePixels <= mostPixels) {
        break;
      }
      textPictures.delete(oldKey);
      textPicturePixels -= old.pixels;
    }
    return picture;
  }

  // The pixels its pictures hold, four bytes each.
  const heldPixels = () => textPicturePixels;

  return { beginFrame, drawText, heldPixels };
}
