// `scripts/bench web`: the page against the minimal SDL2 program of bench/baseline built the same way
// (build/web-baseline), each in a fresh headless Chromium at 390x844 at 3x, served gzip-compressed,
// without and with Chromium's 4x CPU throttle (a mid-range phone):
//   transfer      bytes over the wire on a first visit
//   first frame   navigation to the first present ("profile: first-present-ms" on the console), and
//                 module start to that present; median of 5 loads each, at 1x and 4x
//   frame gaps    the longest gap between the page's animation frames while the game changes screens
//                 (splash to home, home to the element selection, to the Earth menu, to a level) and
//                 while the phone is turned sideways and back upright (home, game screen), at 1x and 4x;
//                 the same turn of the baseline page while it draws, for the browser's own share
//   frame         median cost of a frame: the game while Earth 0's marble runs, the baseline's 600
//                 frames of 100 alpha-blended sprites and a text line
// Usage: node bench.js GAME-DIR BASELINE-DIR
'use strict';
const { serve, launch, phonePage, waitFor, solveEarth0, sleep } = require('./browser');

const RUNS = 5;
const THROTTLE = 4;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// Chromium's CPU throttle on the page (1: none).
async function throttle(page, rate) {
  if (rate === 1) return;
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
}

// One fresh load of `query` (with `args` as the command line, which a link may not give) at the CPU
// throttle `rate`; resolves with the first-present times, the transfer when `bytes` is asked for, and
// the page when it is to be kept.
async function load(site, query, { keep = false, args = null, rate = 1, bytes = false } = {}) {
  const { browser, close } = await launch();
  const page = await phonePage(browser, 390, 844, 3);
  await throttle(page, rate);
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
  if (keep) return { ...times, page, frame, close };
  if (bytes) await sleep(1500);  // the rest of the page's files, and the service worker's fill
  const sent = site.stats.bytes - before;
  await close();
  return { ...times, bytes: sent };
}

// The transfer of a first visit, and the median first-present times at each throttle rate.
async function measure(dir, query, args) {
  const site = await serve(dir);
  const result = { site, rates: {} };
  for (const rate of [1, THROTTLE]) {
    const runs = [];
    for (let i = 0; i < RUNS; ++i) runs.push(await load(site, query, { args, rate, bytes: rate === 1 && i === 0 }));
    if (rate === 1) result.bytes = runs[0].bytes;
    result.rates[rate] = { pageMs: median(runs.map((r) => r.pageMs)), moduleMs: median(runs.map((r) => r.moduleMs)) };
  }
  return result;
}

// The longest gap between animation frames of the page while each of the game's screen changes and
// turns happens, at the throttle `rate`. The page's own requestAnimationFrame loop runs beside the
// game's: a long task of the game delays it. No dump is taken inside a measured stretch.
// The page's own animation frames, watched from now on; `stretch(action)` is the longest gap while
// the action happens and the page settles after it.
async function watchGaps(page, rate) {
  await page.evaluate(() => {
    const g = window.marbleGaps = { max: 0, last: 0 };
    const tick = (t) => {
      if (g.last) g.max = Math.max(g.max, t - g.last);
      g.last = t;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const settle = 1500 * rate;
  const stretch = async (action, pause = 500) => {
    await sleep(pause);
    await page.evaluate(() => { window.marbleGaps.max = 0; });
    await action();
    await sleep(settle);
    return page.evaluate(() => window.marbleGaps.max);
  };
  const turn = () => stretch(async () => {
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await sleep(800);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  });
  return { stretch, turn };
}

// The baseline page turned sideways and back while it draws its sprites.
async function baselineTurn(site, rate) {
  const { browser, close } = await launch();
  const page = await phonePage(browser, 390, 844, 3);
  await throttle(page, rate);
  await page.evaluateOnNewDocument(() => { window.marbleTestArgs = ['sprites', '1000000']; });
  await page.goto(site.url);
  await sleep(2000 * rate);
  const { turn } = await watchGaps(page, rate);
  const gap = await turn();
  await close();
  return gap;
}

async function frameGaps(site, rate) {
  const { browser, close } = await launch();
  const page = await phonePage(browser, 390, 844, 3);
  await throttle(page, rate);
  await page.goto(site.url + '?profile');
  await waitFor(page, 'the splash', (d) => d.scene === 0, 60000);
  const { stretch, turn } = await watchGaps(page, rate);
  const tapButton = async (name) => {
    const d = await waitFor(page, name, (x) => x.ui.some((u) => u.name === name && u.interactable), 30000);
    const b = d.ui.find((u) => u.name === name);
    return () => page.touchscreen.tap(b.rect[0] + b.rect[2] / 2, b.rect[1] + b.rect[3] / 2);
  };
  const gaps = [];
  // At once, well before the splash's two seconds are up.
  gaps.push(['splash to home', await stretch(() => page.touchscreen.tap(195, 422), 0)]);
  await waitFor(page, 'home', (d) => d.scene === 1, 30000);
  gaps.push(['turned on home', await turn()]);
  const steps = [['home to elements', 'PanelMenuHome.MenuSelectElementShow', 2],
                 ['elements to Earth', 'PanelMenuSelectElement.SelectElement 0', 3],
                 ['Earth to a level', 'ButtonLevel.PlayLevel 0', 7]];
  for (const [what, button, scene] of steps) {
    gaps.push([what, await stretch(await tapButton(button))]);
    await waitFor(page, what, (d) => d.scene === scene, 30000);
  }
  gaps.push(['turned in a level', await turn()]);
  await close();
  return gaps;
}

async function main() {
  const [gameDir, baseDir] = process.argv.slice(2);
  const game = await measure(gameDir, '?profile');
  const base = await measure(baseDir, '?profile', ['present']);

  const gaps = {};
  for (const rate of [1, THROTTLE]) {
    gaps[rate] = await frameGaps(game.site, rate);
    gaps[rate].push(['turned, baseline', await baselineTurn(base.site, rate)]);
  }

  // The game's frame while the marble runs (placed by a touch drag first, as a player would).
  const g = await load(game.site, '?profile&args=--level%20Earth/0', { keep: true });
  await waitFor(g.page, 'the game screen', (d) => d.scene === 7, 30000);
  await solveEarth0(g.page, { tutorial: false, beforePlay: () => g.page.evaluate(() => window.marbleFrameMs()) });
  const gameFrame = await g.page.evaluate(() => window.marbleFrameMs());
  await g.close();
  const b = await load(base.site, '?profile', { keep: true, args: ['sprites', '600'] });
  const baseFrame = await Promise.race([b.frame, sleep(60000).then(() => 0)]);
  await b.close();
  game.site.server.close();
  base.site.server.close();

  const mb = (n) => (n / 1e6).toFixed(2);
  const ratio = (a, b) => (a / b).toFixed(2);
  console.log(`browser: Chromium headless, 390x844 at 3x, software WebGL; gzip transfer; CPU throttle 1x and ${THROTTLE}x`);
  console.log(`transfer      game ${mb(game.bytes)} MB   baseline ${mb(base.bytes)} MB   ratio ${ratio(game.bytes, base.bytes)}  (goal: game <= 3 MB)`);
  for (const rate of [1, THROTTLE]) {
    const gr = game.rates[rate], br = base.rates[rate];
    console.log(`first frame ${rate}x  game ${gr.pageMs} ms   baseline ${br.pageMs} ms   ratio ${ratio(gr.pageMs, br.pageMs)}  (navigation to first present; goal at ${THROTTLE}x: <= 2)`);
    console.log(`  of which    game ${gr.moduleMs.toFixed(1)} ms   baseline ${br.moduleMs.toFixed(1)} ms   (module start to first present)`);
  }
  for (const rate of [1, THROTTLE]) {
    const worst = Math.max(...gaps[rate].filter(([what]) => !what.includes('baseline')).map(([, ms]) => ms));
    console.log(`frame gaps ${rate}x  longest ${worst.toFixed(0)} ms  (goal at 1x: <= 100 ms)`);
    for (const [what, ms] of gaps[rate]) console.log(`  ${what.padEnd(20)} ${ms.toFixed(0)} ms`);
  }
  console.log(`frame         game ${gameFrame.toFixed(3)} ms   baseline ${baseFrame.toFixed(3)} ms   ratio ${ratio(gameFrame, baseFrame)}  (median)`);
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
