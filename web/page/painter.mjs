// Draws ranges of the commands the module flattened (see src/drivers/web/draw_commands.h)
// with one 2D context.
const opcode = { polygon: 1, line: 2, circle: 3, text: 4, sprite: 5 };

// `pages` are the atlas pages, `texts` the text cache; `scale` the share of the game's pixels
// the context's own pixels are (canvas_fit.mjs): the commands are in the game's pixels.
export function makePainter(ctx, { pages, cssColour, texts, scale }) {
  const decoder = new TextDecoder();

  // Adds a polygon to the current path, always turning the same way, so that polygons
  // filled together as one path never cancel where they overlap.
  function tracePolygon(f32, first, n) {
    let twiceArea = 0;
    for (let k = 0, j = n - 1; k < n; j = k++) {
      twiceArea += f32[first + 2 * j] * f32[first + 2 * k + 1] - f32[first + 2 * k] * f32[first + 2 * j + 1];
    }
    if (twiceArea >= 0) {
      ctx.moveTo(f32[first], f32[first + 1]);
      for (let k = 1; k < n; ++k) {
        ctx.lineTo(f32[first + 2 * k], f32[first + 2 * k + 1]);
      }
    } else {
      ctx.moveTo(f32[first + 2 * (n - 1)], f32[first + 2 * (n - 1) + 1]);
      for (let k = n - 2; k >= 0; --k) {
        ctx.lineTo(f32[first + 2 * k], f32[first + 2 * k + 1]);
      }
    }
    ctx.closePath();
  }

  // Opaque shapes of one colour in a row are filled as one path: the picture is the same
  // and there are fewer fills. Translucent shapes keep a fill each, so that their overlaps
  // blend as they do on the desktop.
  return function drawRange(u32, f32, from, to, textBytes) {
    const s = scale();
    ctx.setTransform(s, 0, 0, s, 0, 0);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.lineCap = 'butt';
    let pathColour = -1; // the colour of the shapes traced and not filled yet
    const fillPath = () => {
      if (pathColour !== -1) {
        ctx.fillStyle = cssColour(pathColour);
        ctx.fill();
        pathColour = -1;
      }
    };
    let i = from;
    while (i < to) {
      const op = u32[i];
      const packed = u32[i + 1];
      if (op === opcode.polygon || op === opcode.circle) {
        const opaque = packed >>> 24 === 255;
        if (packed !== pathColour || !opaque) {
          fillPath();
          ctx.beginPath();
        }
        if (op === opcode.polygon) {
          const n = u32[i + 2];
          tracePolygon(f32, i + 3, n);
          i += 3 + 2 * n;
        } else {
          const r = f32[i + 2];
          ctx.moveTo(f32[i + 3] + r, f32[i + 4]);
          ctx.arc(f32[i + 3], f32[i + 4], r, 0, 2 * Math.PI);
          i += 5;
        }
        pathColour = packed;
        if (!opaque) {
          fillPath();
        }
        continue;
      }
      fillPath();
      if (op === opcode.line) {
        ctx.beginPath();
        ctx.moveTo(f32[i + 3], f32[i + 4]);
        ctx.lineTo(f32[i + 5], f32[i + 6]);
        // Thinner lines would drop out in places, as on the desktop.
        ctx.lineWidth = Math.max(f32[i + 2], 1);
        ctx.strokeStyle = cssColour(packed);
        ctx.stroke();
        i += 7;
      } else if (op === opcode.sprite) {
        const page = pages[u32[i + 2]];
        if (page !== undefined) {
          const alpha = packed >>> 24;
          if (alpha !== 255) {
            ctx.globalAlpha = alpha / 255;
          }
          const sx = f32[i + 3];
          const sy = f32[i + 4];
          const sw = f32[i + 5];
          const sh = f32[i + 6];
          if (f32[i + 7] === 1 && f32[i + 8] === 0 && f32[i + 9] === 0 && f32[i + 10] === 1) {
            // Moved by whole pixels: at a scale of 1 the canvas copies the picture's pixels as
            // they are.
            ctx.drawImage(page, sx, sy, sw, sh, sx + f32[i + 11], sy + f32[i + 12], sw, sh);
          } else {
            ctx.setTransform(s * f32[i + 7], s * f32[i + 8], s * f32[i + 9], s * f32[i + 10], s * f32[i + 11], s * f32[i + 12]);
            ctx.drawImage(page, sx, sy, sw, sh, sx, sy, sw, sh);
            ctx.setTransform(s, 0, 0, s, 0, 0);
          }
          if (alpha !== 255) {
            ctx.globalAlpha = 1;
          }
        }
        i += 13;
      } else if (op === opcode.text) {
        const offset = u32[i + 8];
        const length = u32[i + 9];
        texts.drawText(ctx, decoder.decode(textBytes.subarray(offset, offset + length)), f32[i + 2], f32[i + 3], f32[i + 4], f32[i + 5], f32[i + 6], u32[i + 7], packed);
        i += 10;
      } else {
        console.error(`mergewave: unknown draw command ${op}; the rest of the frame is skipped`);
        return;
      }
    }
    fillPath();
  };
}
