// `scripts/bench web`: the page against the minimal SDL2 program of bench/baseline built the same way
// (build/web-baseline), each in a fresh headless Chromium at 390x844, served gzip-compressed:
//   transfer      bytes over the wire on a first visit
//   first frame   navigation to the first present ("profile: first-present-ms" on the console), and
//                 module start to that present; median of 5 loads each
//   frame         median cost of a frame: the game while Earth 0's marble runs, the baseline's 600
//                 frames of 100 alpha-blended sprites and a text line
// Usage: node bench.js GAME-DIR BASELINE-DIR
'use strict';
const { serve, launch, phonePage, waitFor, solveEarth0, sleep } = require('./browser');

const RUNS = 5;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// One fresh load of `query` (with `args` as the command line, which a link may not give); resolves with
// the transfer, the first-present times and the page.
async function load(site, query, keep, args) {
  const { browser, close } = await launch();
  const page = await phonePage(browser, 390, 844, 3);
  if (args) await page.evaluateOnNewDocument((a) => { window.marbleTestArgs = a; }, args);
  const before = site.stats.bytes;
  let resolveFirst, resolveFrame;
  const first = new Promise((r) => { resolveFirst = r; });
  const frame = new Promise((r) => { resolveFrame = r; });
  const started = Date.now();
  page.on('console', (m) => {
    const t = m.text();
    const a = /profile: first-present-ms ([0-9.]+)/.exec(t);
    if (a) resolveFirst({ pageMs: Date.now() - started, moduleMs: Number(a[1]) });
    const b = /profile: frame-ms-median ([0-9.]+)/.exec(t);
    if (b) resolveFrame(Number(b[1]));
  });
  await page.goto(site.url + query);
  const times = await Promise.race([first, sleep(30000).then(() => { throw new Error('no first frame'); })]);
  if (!keep) {
    await sleep(1500);  // the rest of the page's files, and the service worker's fill
    const bytes = site.stats.bytes - before;
    await close();
    return { ...times, bytes };
  }
  return { ...times, page, frame, close };
}

async function measure(dir, query, args) {
  const site = await serve(dir);
  const runs = [];
  for (let i = 0; i < RUNS; ++i) runs.push(await load(site, query, false, args));
  return { site, bytes: runs[0].bytes, pageMs: median(runs.map((r) => r.pageMs)),
           moduleMs: median(runs.map((r) => r.moduleMs)) };
}

async function main() {
  const [gameDir, baseDir] = process.argv.slice(2);
  const game = await measure(gameDir, '?profile');
  const base = await measure(baseDir, '?profile', ['present']);

  // The game's frame while the marble runs (placed by a touch drag first, as a player would).
  const g = await load(game.site, '?profile&args=--level%20Earth/0', true);
  await waitFor(g.page, 'the game screen', (d) => d.scene === 7, 30000);
  await solveEarth0(g.page, { tutorial: false, beforePlay: () => g.page.evaluate(() => window.marbleFrameMs()) });
  const gameFrame = await g.page.evaluate(() => window.marbleFrameMs());
  await g.close();
  const b = await load(base.site, '?profile', true, ['sprites', '600']);
  const baseFrame = await Promise.race([b.frame, sleep(60000).then(() => 0)]);
  await b.close();
  game.site.server.close();
  base.site.server.close();

  const mb = (n) => (n / 1e6).toFixed(2);
  console.log('browser: Chromium headless, 390x844 at 3x, software WebGL; gzip transfer');
  console.log(`transfer      game ${mb(game.bytes)} MB   baseline ${mb(base.bytes)} MB   ratio ${(game.bytes / base.bytes).toFixed(2)}  (goal: game <= 6 MB)`);
  console.log(`first frame   game ${game.pageMs} ms   baseline ${base.pageMs} ms   ratio ${(game.pageMs / base.pageMs).toFixed(2)}  (navigation to first present)`);
  console.log(`  of which    game ${game.moduleMs.toFixed(1)} ms   baseline ${base.moduleMs.toFixed(1)} ms   (module start to first present)`);
  console.log(`frame         game ${gameFrame.toFixed(3)} ms   baseline ${baseFrame.toFixed(3)} ms   ratio ${(gameFrame / baseFrame).toFixed(2)}  (median)`);
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
