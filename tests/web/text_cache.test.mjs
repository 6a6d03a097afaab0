// The page's pictures of texts stay within their byte budget however many distinct texts a
// long match shows, and what a frame keeps showing stays a picture. Run on stand-ins for the
// canvas, in node: the cache's bookkeeping is what is tested, not the browser's text.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kTextPicturePixels, makeTextCache } from '../../web/page/text_cache.mjs';

// A 2D context that counts what it is asked to draw, its letters 0.6 of the font size wide.
function countingContext(counts) {
  return {
    font: '10px sans-serif',
    fillStyle: '',
    textBaseline: 'alphabetic',
    measureText(text) {
      const size = Number(/(\d+)px/.exec(this.font)[1]);
      return { width: text.length * size * 0.6, fontBoundingBoxAscent: size * 0.8, fontBoundingBoxDescent: size * 0.2 };
    },
    getTransform: () => ({}),
    setTransform() {},
    transform() {},
    fillText() {
      counts.filled += 1;
    },
    drawImage() {
      counts.copied += 1;
    },
  };
}

function standIns() {
  const counts = { filled: 0, copied: 0, canvases: 0 };
  globalThis.document = {
    createElement: () => {
      counts.canvases += 1;
      return { width: 0, height: 0, getContext: () => countingContext({ filled: 0, copied: 0 }) };
    },
  };
  return { counts, ctx: countingContext(counts) };
}

// One frame showing these texts, at 30 pixels in boxes 400 wide.
function showFrame(cache, ctx, texts) {
  cache.beginFrame();
  for (const [i, text] of texts.entries()) {
    cache.drawText(ctx, text, 10, 20 * i, 400, 40, 30, 1, 0xffffffff);
  }
}

test('distinct texts by the thousand never hold more than the budget', () => {
  const { ctx } = standIns();
  const cache = makeTextCache(() => '#fff');
  let most = 0;
  // A health under each of a hundred enemies that changes every other frame, for long enough
  // to fill the budget many times over.
  for (let frame = 0; frame < 4000; ++frame) {
    const shown = Array.from({ length: 100 }, (_, enemy) => String(1000000 + enemy * 7919 + Math.floor(frame / 2) * 13));
    showFrame(cache, ctx, shown);
    most = Math.max(most, cache.heldPixels());
    assert.ok(cache.heldPixels() <= kTextPicturePixels, `frame ${frame}: ${cache.heldPixels()} pixels`);
  }
  assert.ok(most > kTextPicturePixels / 2, `the budget was reached for (${most} pixels at most)`);
});

test('a text shown every frame stays a picture while others come and go', () => {
  const { counts, ctx } = standIns();
  const cache = makeTextCache(() => '#fff', () => 1, { mostPixels: 40000 });
  // The second frame that shows a text makes it a picture.
  showFrame(cache, ctx, ['Gold 100']);
  showFrame(cache, ctx, ['Gold 100', 'wave 0', 'score 0']);
  // Each frame two texts come for two frames each: drawn the first, pictures the second, and
  // the budget holds only a few frames of them.
  for (let frame = 1; frame <= 200; ++frame) {
    counts.filled = 0;
    counts.copied = 0;
    counts.canvases = 0;
    showFrame(cache, ctx, ['Gold 100', `wave ${frame}`, `wave ${frame - 1}`, `score ${frame}`, `score ${frame - 1}`]);
    // Only the two texts in their second frame are made pictures: the kept one is not again.
    assert.deepEqual([counts.filled, counts.copied, counts.canvases], [2, 3, 2], `frame ${frame}: drawn, copied, made`);
    assert.ok(cache.heldPixels() <= 40000, `frame ${frame}: ${cache.heldPixels()} pixels`);
  }
});
