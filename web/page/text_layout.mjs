// Text as the desktop lays it out: one font, lines at the font's own height, the block
// centred down its box and shrunk to the box's width when wider.
const kFontFamily = '"DejaVu Sans", Verdana, "Segoe UI", Roboto, Arial, sans-serif';
export const kLargestFont = 512;
const kCachedMeasures = 4096;

export function fontOfSize(size) {
  return `${size}px ${kFontFamily}`;
}

// Where a block as wide as `drawnWidth` starts in a box at x as wide as w.
export function blockLeft(x, w, drawnWidth, align) {
  return x + (align === 1 ? (w - drawnWidth) / 2 : align === 2 ? w - drawnWidth : 0);
}

// Within the target's own transform (the canvas's render scale), which it leaves as it was.
export function fillLines(target, block, align, left, top) {
  const outer = target.getTransform();
  target.transform(block.scale, 0, 0, block.scale, left, top);
  for (let i = 0; i < block.lines.length; ++i) {
    const spare = block.blockWidth - block.widths[i];
    const lineLeft = align === 0 ? 0 : align === 1 ? spare / 2 : spare;
    target.fillText(block.lines[i], lineLeft, block.ascent + i * block.height);
  }
  target.setTransform(outer);
}

// Lays out blocks with the 2D context it is given, keeping what it measured for the next.
export function makeTextLayout() {
  const measures = new Map();
  const fontMetrics = new Map();

  function metricsFor(ctx, font) {
    let m = fontMetrics.get(font);
    if (m === undefined) {
      ctx.font = font;
      const probe = ctx.measureText('Mgy');
      const ascent = probe.fontBoundingBoxAscent || probe.actualBoundingBoxAscent || 0;
      const descent = probe.fontBoundingBoxDescent || probe.actualBoundingBoxDescent || 0;
      m = { ascent, height: ascent + descent };
      fontMetrics.set(font, m);
    }
    return m;
  }

  function widthOf(ctx, font, line) {
    const key = font + '\u0000' + line;
    let w = measures.get(key);
    if (w === undefined) {
      if (measures.size > kCachedMeasures) {
        measures.clear();
      }
      w = ctx.measureText(line).width;
      measures.set(key, w);
    }
    return w;
  }

  // The block's lines laid out: how wide and high it shows, and where each line starts.
  return function layOut(ctx, text, font, w) {
    const { ascent, height } = metricsFor(ctx, font);
    ctx.font = font;
    const lines = text.split('\n');
    const widths = lines.map((line) => widthOf(ctx, font, line));
    const blockWidth = Math.max(...widths);
    const scale = w > 0 && blockWidth > w ? w / blockWidth : 1;
    return { lines, widths, blockWidth, ascent, height, scale, drawnWidth: blockWidth * scale, drawnHeight: height * lines.length * scale };
  };
}
