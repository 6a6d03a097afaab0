// A small static server for the built page, on the loopback address only, with the types a
// browser wants for wasm and the manifest and gzip when it asks for it.
//   node web/tools/serve.mjs FOLDER [PORT] [--log]   (PORT 0 picks a free one; the line it
//                                                      prints names the address; --log prints
//                                                      "GET /path" for every file it sends)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.wav': 'audio/wav',
};
const kCompressed = new Set(['.html', '.js', '.mjs', '.wasm', '.webmanifest', '.json', '.svg', '.wav']);

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const logRequests = process.argv.includes('--log');

const server = createServer(async (request, response) => {
  try {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    if ((await stat(file)).isDirectory()) {
      file = join(file, 'index.html');
    }
    const body = await readFile(file);
    const type = extname(file);
    const headers = { 'Content-Type': kTypes[type] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const gzip = kCompressed.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    if (gzip) {
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : gzip ? gzipSync(body) : body);
    if (logRequests) {
      console.log(`${request.method} ${path}`);
    }
  } catch (e) {
    response.writeHead(e.code === 'ENOENT' ? 404 : 500).end();
  }
});

server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
});
