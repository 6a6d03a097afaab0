// Writes FILE.gz (gzip -9) and FILE.br (brotli at its best) beside each file the page is made
// of, so that a server sends them as they are rather than compressing every request
// (web/tools/serve.mjs does). Files that do not shrink by a tenth are left alone.
//   node web/tools/precompress.mjs FOLDER FILE...   (FILEs relative to FOLDER)
import { readFileSync, writeFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [folder, ...files] = process.argv.slice(2);
if (!folder || files.length === 0) {
  console.error('usage: node web/tools/precompress.mjs FOLDER FILE...');
  process.exit(2);
}

const kWorthIt = 0.9;
const encodings = [
  ['.gz', (bytes) => gzipSync(bytes, { level: 9 })],
  [
    '.br',
    (bytes) =>
      brotliCompressSync(bytes, {
        params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }),
  ],
];

for (const file of files) {
  const path = join(folder, file);
  const bytes = readFileSync(path);
  for (const [suffix, compress] of encodings) {
    const compressed = compress(bytes);
    if (compressed.length <= kWorthIt * bytes.length) {
      writeFileSync(path + suffix, compressed);
    } else {
      // A copy from an earlier build would be sent for bytes it no longer holds.
      rmSync(path + suffix, { force: true });
    }
  }
}
