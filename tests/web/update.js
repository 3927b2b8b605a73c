// A new build published on a plain static host reaches the player. The page is copied to a temporary
// directory, its files a day old (so the browser's HTTP cache, by heuristic freshness, keeps them for
// hours), and served by Python's http.server, which sends no Cache-Control. After one visit a second
// build is published there: the same files, index.html and index.js marked as build 2, sw.js made
// again by the build's own make-sw.cmake. The open page offers "New version — tap to update"; the tap
// brings build 2 in, every file of it and nothing of build 1. A third build then comes in at the next
// launch: every page closed, a new one opened.
// Usage: node update.js PAGE-DIR SOURCE-DIR CMAKE [ENGINE]
'use strict';
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { waitFor, sleep } = require('./browser');
const { launchEngine } = require('./engines');

const OFFER = 'New version — tap to update';

// python3 -m http.server on a free port of 127.0.0.1.
async function staticHost(dir) {
  const python = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
  const server = childProcess.spawn(python, ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
                                    { stdio: ['ignore', 'pipe', 'pipe'] });
  const log = [];
  server.stderr.on('data', (d) => log.push(...String(d).split('\n').filter(Boolean)));
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /port (\d+)/.exec(text);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    server.on('exit', (code) => reject(new Error(`http.server ended (${code})`)));
  });
  return { url, log, stop: () => server.kill() };
}

// Publishes build `n` into `dir`: each file written beside and renamed over the old one, sw.js last.
function publish(dir, sourceDir, cmake, n) {
  const mark = (file, text) => {
    const p = path.join(dir, file);
    fs.writeFileSync(`${p}.new`, text(fs.readFileSync(p, 'utf8')));
    fs.renameSync(`${p}.new`, p);
  };
  mark('index.html', (t) => t.replace(/(<meta name="marble-build" content=")\d+|(<head>)/,
    (all, meta, head) => (meta ? `${meta}${n}` : `${head}\n<meta name="marble-build" content="${n}">`)));
  mark('index.js', (t) => t.replace(/\n;window\.marbleBuild = \d+;\n$|$/, `\n;window.marbleBuild = ${n};\n`));
  childProcess.execFileSync(cmake, [`-DOUT=${dir}`, `-DTEMPLATE=${path.join(sourceDir, 'web/sw.js')}`,
                                    '-P', path.join(sourceDir, 'web/make-sw.cmake')]);
}

// The build the page runs: its index.html's marker and its index.js's (0 for the first build).
const builds = (page) => page.evaluate(() => {
  const meta = document.querySelector('meta[name="marble-build"]');
  return [meta ? Number(meta.content) : 0, window.marbleBuild || 0];
});

// The game's caches, and for each file whether the cached bytes are the published ones.
async function checkCaches(page, dir, build) {
  const cached = await page.evaluate(async () => {
    const result = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      result[name] = {};
      for (const request of await cache.keys()) {
        const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
        result[name][new URL(request.url).pathname] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return result;
  });
  const names = Object.keys(cached).filter((k) => k.startsWith('marble-elements-'));
  if (names.length !== 1) throw new Error(`build ${build}: one cache of the game expected, got ${names.join(', ')}`);
  const files = cached[names[0]];
  for (const [url, hash] of Object.entries(files)) {
    const file = path.join(dir, url === '/' ? 'index.html' : url);
    const published = crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
    if (hash !== published) throw new Error(`build ${build}: the cache's ${url} is not the published file`);
  }
  if (!files['/index.wasm'] || !files['/index.data']) throw new Error(`build ${build}: the cache lacks files`);
}

// Waits until `fn` holds in the page; says what it waited for when it times out.
async function until(page, what, fn, ...args) {
  try {
    await page.waitForFunction(fn, { timeout: 20000 }, ...args);
  } catch (e) {
    const state = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      const worker = (w) => w && `${w.state} ${w.scriptURL}`;
      return JSON.stringify({ controlled: !!navigator.serviceWorker.controller, caches: await caches.keys(),
                              installing: worker(r && r.installing), waiting: worker(r && r.waiting),
                              active: worker(r && r.active) });
    }).catch((err) => err.message);
    throw new Error(`timed out waiting for ${what}: ${e.message}; workers: ${state}`);
  }
}

// Asks for a new build (`ask`) until `fn` holds: the browser's own check after the last load may still
// be under way and answer for this one too, with the sw.js it fetched before the publication.
async function untilAsked(page, ask, what, fn, ...args) {
  for (let tries = 1; ; ++tries) {
    await ask();
    try {
      return await until(page, what, fn, ...args);
    } catch (e) {
      if (tries === 3) throw e;
    }
  }
}

async function expectBuild(page, n) {
  await waitFor(page, `the game of build ${n}`, (d) => d.scene === 0 || d.scene === 1, 30000);
  const [html, js] = await builds(page);
  if (html !== n || js !== n) throw new Error(`the page should run build ${n}; its index.html is of build ${html}, its index.js of ${js}`);
}

async function main() {
  const [pageDir, sourceDir, cmake, engineName = 'chromium'] = process.argv.slice(2);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'marble-host-'));
  fs.cpSync(pageDir, dir, { recursive: true });
  const dayAgo = new Date(Date.now() - 24 * 3600 * 1000);
  for (const f of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, f), dayAgo, dayAgo);
  const host = await staticHost(dir);
  const engine = await launchEngine(engineName);
  try {
    let page = await engine.newPage({ width: 390, height: 844 });
    await page.goto(host.url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.reload();  // now under the worker
    await until(page, 'the worker to control the page', () => navigator.serviceWorker.controller !== null);
    await expectBuild(page, 0);

    publish(dir, sourceDir, cmake, 2);
    // The page checks for a new worker as it starts.
    await untilAsked(page, () => page.reload(), 'the offer', (offer) => {
      const b = document.getElementById('update');
      return b && !b.hidden && b.textContent === offer;
    }, OFFER);
    await expectBuild(page, 0);  // still all of build 1 until the tap
    const at = await page.evaluate(() => {
      const r = document.getElementById('update').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.touchscreen.tap(at.x, at.y);
    await until(page, 'the page of build 2', () => document.querySelector('meta[name="marble-build"]') !== null);
    await expectBuild(page, 2);
    await checkCaches(page, dir, 2);

    publish(dir, sourceDir, cmake, 3);
    await untilAsked(page, () => page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update())),
                     'the worker of build 3 to wait',
                     () => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting));
    // The browser lets the waiting worker take over soon after the last page goes, not at once: a page
    // opened in between still gets all of build 2, and closing it is one more try.
    for (let tries = 1; ; ++tries) {
      await page.close();
      page = await engine.newPage({ width: 390, height: 844 });
      await page.goto(host.url);
      await waitFor(page, 'the game', (d) => d.scene === 0 || d.scene === 1, 30000);
      const [html, js] = await builds(page);
      if (html !== 2 || js !== 2 || tries === 10) break;
      await sleep(200);
    }
    await expectBuild(page, 3);
    await checkCaches(page, dir, 3);
    console.log(`web update: build 2 taken from the offer, build 3 at the next launch, in ${engine.name}`);
  } catch (e) {
    if (process.env.MARBLE_WEB_VERBOSE) console.log(host.log.join('\n'));
    throw e;
  } finally {
    await engine.close();
    host.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
