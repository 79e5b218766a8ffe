// A static server for the page on 127.0.0.1, gzipping what is worth it as a real host would
// (docs/web.md). `node serve.mjs FOLDER [PORT]` serves until stopped; the browser tests start it
// in-process and read how many bytes went over the wire.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.webmanifest', '.json', '.svg', '.txt']);

/// Serves `root`; resolves to { url, port, stats, close() }. stats.bytes counts body bytes sent.
export async function startServer(root, port = 0) {
  const base = resolve(root);
  const stats = { bytes: 0, requests: [] };
  const gzipped = new Map();  // path -> { mtime, body }
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://127.0.0.1');
      let path = normalize(join(base, decodeURIComponent(url.pathname)));
      if (path !== base && !path.startsWith(base + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      let info = await stat(path);
      if (info.isDirectory()) {
        path = join(path, 'index.html');
        info = await stat(path);
      }
      const ext = extname(path);
      const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, { ETag: etag });
        return res.end();
      }
      let body = await readFile(path);
      const headers = {
        ETag: etag,
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        'Last-Modified': info.mtime.toUTCString(),
        // The build's files carry its id in their address; the rest is checked every time.
        'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      if (COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let entry = gzipped.get(path);
        if (!entry || entry.mtime !== info.mtimeMs) {
          // Level 6, the default of zlib and of Apache's mod_deflate: what a common host sends.
          entry = { mtime: info.mtimeMs, body: gzipSync(body, { level: 6 }) };
          gzipped.set(path, entry);
        }
        body = entry.body;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') return res.end();
      stats.bytes += body.length;
      stats.requests.push({ path: url.pathname + url.search, bytes: body.length });
      res.end(body);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end(e.code === 'ENOENT' ? 'not found\n' : 'error\n');
    }
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  const actual = server.address().port;
  return {
    url: `http://127.0.0.1:${actual}/`,
    port: actual,
    stats,
    close: () => new Promise((ok) => { server.closeAllConnections?.(); server.close(() => ok()); }),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root = 'build/web', port = '8080'] = process.argv.slice(2);
  const server = await startServer(root, Number(port));
  console.log(`Riddlebox is served at ${server.url} (Ctrl+C stops)`);
}
