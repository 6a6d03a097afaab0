// Draws the home-screen icons of the web build as PNG files: a tower on a wave over a night
// sky, in a rounded square (and full-bleed for the maskable one, with everything inside the
// middle 80% that launchers keep).
//   node web/tools/make_icons.mjs OUT_FOLDER
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const kSamples = 4; // per axis, per pixel

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) {
    c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  }
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) {
    rows[y * (size * 4 + 1)] = 0; // no filter
    rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function roundedSquare(x, y, radius) {
  const dx = Math.max(Math.abs(x - 0.5) - (0.5 - radius), 0);
  const dy = Math.max(Math.abs(y - 0.5) - (0.5 - radius), 0);
  return dx * dx + dy * dy <= radius * radius;
}

function inRect(x, y, left, top, right, bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

function inCircle(x, y, cx, cy, r) {
  return (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
}

// The picture in a unit square, y down: the colour at a point, or null outside the icon.
function iconColour(x, y, fullBleed) {
  if (!fullBleed && !roundedSquare(x, y, 0.18)) {
    return null;
  }
  // In the maskable icon the motif keeps to the middle 80%.
  const s = fullBleed ? 0.8 : 1;
  const u = (x - 0.5) / s + 0.5;
  const v = (y - 0.5) / s + 0.5;
  const wave = 0.7 + 0.045 * Math.sin(u * Math.PI * 3.2);
  const tower = '#f2c14e';
  const towerShade = '#c98f2a';
  if (inRect(u, v, 0.455, 0.2, 0.545, 0.36) && u > 0.47 && u < 0.53) {
    return '#e8edf7'; // the barrel
  }
  if (inCircle(u, v, 0.5, 0.42, 0.11)) {
    return u < 0.5 ? tower : towerShade;
  }
  if (inRect(u, v, 0.36, 0.5, 0.64, 0.74) || inRect(u, v, 0.31, 0.68, 0.69, 0.78)) {
    if (inRect(u, v, 0.46, 0.58, 0.54, 0.68)) {
      return '#0d1220'; // the door
    }
    return u < 0.5 ? tower : towerShade;
  }
  if (v > wave) {
    return v > wave + 0.07 ? '#1b6fa8' : '#3fb7d9';
  }
  const t = Math.min(Math.max(y, 0), 1);
  const r = Math.round(13 + 20 * t);
  const g = Math.round(18 + 30 * t);
  const b = Math.round(32 + 58 * t);
  return `#${[r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('')}`;
}

function parse(hex) {
  return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

function draw(size, fullBleed) {
  const rgba = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < kSamples; ++sy) {
        for (let sx = 0; sx < kSamples; ++sx) {
          const c = iconColour((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size, fullBleed);
          if (c !== null) {
            const [r, g, b] = parse(c);
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
            sum[3] += 1;
          }
        }
      }
      const o = (py * size + px) * 4;
      if (sum[3] > 0) {
        rgba[o] = Math.round(sum[0] / sum[3]);
        rgba[o + 1] = Math.round(sum[1] / sum[3]);
        rgba[o + 2] = Math.round(sum[2] / sum[3]);
      }
      rgba[o + 3] = Math.round((255 * sum[3]) / (kSamples * kSamples));
    }
  }
  return png(size, rgba);
}

const out = process.argv[2];
if (!out) {
  console.error('usage: node web/tools/make_icons.mjs OUT_FOLDER');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
writeFileSync(join(out, 'icon-192.png'), draw(192, false));
writeFileSync(join(out, 'icon-512.png'), draw(512, false));
writeFileSync(join(out, 'icon-maskable-512.png'), draw(512, true));
