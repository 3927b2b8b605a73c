// A small static server for the page on 127.0.0.1: gzip where the client takes it (as a static host
// would), the right type for .wasm, and a count of the bytes sent.
// As a program: node server.js DIR [PORT]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.ico': 'image/x-icon',
};

function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const cache = new Map();
  const stats = { bytes: 0, requests: 0, files: {} };
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = path.join(root, url === '/' ? 'index.html' : url);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    const mtime = fs.statSync(file).mtimeMs;
    let entry = cache.get(file);
    if (!entry || entry.mtime !== mtime) {
      const raw = fs.readFileSync(file);
      entry = { mtime, raw, gz: zlib.gzipSync(raw, { level: 9 }) };
      cache.set(file, entry);
    }
    // Revalidated on every use: an unchanged file costs a 304 (the service worker's first fill too).
    const etag = `"${Math.round(mtime)}-${entry.raw.length}"`;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, { ETag: etag });
      res.end();
      return;
    }
    const body = gzip ? entry.gz : entry.raw;
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding',
                      // Cross-origin isolated: the page's clock then has microseconds, not a tenth of a ms.
                      'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
    if (gzip) headers['Content-Encoding'] = 'gzip';
    res.writeHead(200, headers);
    stats.bytes += body.length;
    stats.requests += 1;
    stats.files[url] = (stats.files[url] || 0) + body.length;
    res.end(body);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
    resolve({ server, stats, url: `http://127.0.0.1:${server.address().port}/` });
  }));
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2] || '.';
  serve(dir, Number(process.argv[3] || 8080)).then(({ url }) => {
    console.log(`Serving ${path.resolve(dir)} at ${url} (Ctrl+C stops)`);
  });
}
