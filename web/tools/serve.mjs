// A small static server for the built page, on the loopback address only, with the types a
// browser wants for wasm and the manifest. A file is sent compressed when the browser takes
// it: the build's brotli or gzip copy beside it (FILE.br, FILE.gz, web/tools/precompress.mjs)
// as it is, unless the file changed after it, else gzipped on the way.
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

// Whether an Accept-Encoding header takes `encoding`: named, or else "*", without "q=0".
function accepts(header, encoding) {
  let anything = false;
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    const taken = !q || Number(q[1]) > 0;
    if (name === encoding) {
      return taken;
    }
    if (name === '*') {
      anything = taken;
    }
  }
  return anything;
}

// The build's compressed copy of `file` in an encoding the request takes, if one is as new.
async function precompressed(file, modified, acceptEncoding) {
  for (const [encoding, suffix] of [
    ['br', '.br'],
    ['gzip', '.gz'],
  ]) {
    if (!accepts(acceptEncoding, encoding)) {
      continue;
    }
    try {
      if ((await stat(file + suffix)).mtimeMs >= modified) {
        return { encoding, body: await readFile(file + suffix) };
      }
    } catch (e) {
      // None beside it.
    }
  }
  return null;
}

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
    let found = await stat(file);
    if (found.isDirectory()) {
      file = join(file, 'index.html');
      found = await stat(file);
    }
    const type = extname(file);
    const headers = { 'Content-Type': kTypes[type] || 'application/octet-stream', 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    const acceptEncoding = request.headers['accept-encoding'];
    let body = await precompressed(file, found.mtimeMs, acceptEncoding);
    if (body !== null) {
      headers['Content-Encoding'] = body.encoding;
      body = body.body;
    } else if (kCompressed.has(type) && accepts(acceptEncoding, 'gzip')) {
      headers['Content-Encoding'] = 'gzip';
      body = gzipSync(await readFile(file));
    } else {
      body = await readFile(file);
    }
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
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
