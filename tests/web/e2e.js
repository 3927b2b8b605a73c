// The page in Debian's Chromium, played as a person would on a 390x844 phone by touch: splash, home,
// element selection, the Earth menu, Earth 0 with its tutorial's OK, a real touch drag of the marble
// to its cell, Play, the complete popup. Then the page is reloaded and the progress read back through
// window.marbleDump(): Earth 0 COMPLETED, Earth 1 CURRENT, kept in IndexedDB. Sound starts with the
// first tap; after that one visit the page loads offline (service worker); at 1280x800 the mouse plays.
// Usage: node e2e.js PAGE-DIR [SCREENSHOT.png]
'use strict';
const { serve, launch, phonePage, waitFor, press, solveEarth0, sleep } = require('./browser');

const COMPLETED = 2, CURRENT = 1;

async function main() {
  const [dir, shot] = process.argv.slice(2);
  const site = await serve(dir);
  const { browser, close } = await launch();
  try {
    const page = await phonePage(browser, 390, 844, 3);
    const tap = async (p) => { await page.touchscreen.tap(p.x, p.y); };
    const started = Date.now();
    await page.goto(site.url);
    await waitFor(page, 'the splash', (d) => d.scene === 0, 30000);
    console.log(`splash after ${Date.now() - started} ms`);
    await sleep(500);
    await tap({ x: 195, y: 422 });  // a tap ends the splash (and lets the audio start)
    await waitFor(page, 'home', (d) => d.scene === 1);
    // The browser lets sound start only after a gesture: the tap was one.
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                                     Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
    await press(page, 'PanelMenuHome.MenuSelectElementShow');
    await waitFor(page, 'element selection', (d) => d.scene === 2);
    await press(page, 'PanelMenuSelectElement.SelectElement 0');
    await waitFor(page, 'the Earth menu', (d) => d.scene === 3);
    await press(page, 'ButtonLevel.PlayLevel 0');
    await waitFor(page, 'the game screen', (d) => d.scene === 7);
    await solveEarth0(page);
    await sleep(800);
    if (shot) await page.screenshot({ path: shot });

    // A reload keeps the progress: the saves went to IndexedDB (a person takes longer than that).
    const saving = Date.now();
    await page.evaluate(() => window.marbleSaved());
    console.log(`saves in IndexedDB ${Date.now() - saving} ms after the screenshot`);
    await page.reload();
    const after = await waitFor(page, 'the game after the reload', (d) => d.scene === 0 && d.progress, 30000);
    const earth = after.progress.LevelStatusesEarth || [];
    if (earth[0] !== COMPLETED || earth[1] !== CURRENT)
      throw new Error(`after the reload Earth 0, 1 should be COMPLETED, CURRENT; got ${JSON.stringify(earth.slice(0, 2))}`);
    if (after.ads.platform !== 'Web') throw new Error(`the platform should be Web, got ${after.ads.platform}`);

    // Offline after one visit: the service worker has every file.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    await page.setOfflineMode(true);
    await page.reload();
    await waitFor(page, 'the game offline', (d) => d.scene === 0, 30000);
    await page.setOfflineMode(false);

    // A desktop window: the mouse plays the same buttons.
    const wide = await browser.newPage();
    await wide.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
    await wide.goto(site.url);
    await waitFor(wide, 'home at 1280x800', (d) => d.scene === 1, 30000);
    // The scene's fade-in takes no input.
    const play = (await waitFor(wide, 'Play', (d) => !d.fading &&
                                d.ui.some((u) => u.name === 'PanelMenuHome.MenuSelectElementShow')))
      .ui.find((u) => u.name === 'PanelMenuHome.MenuSelectElementShow').rect;
    const canvas = await wide.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top]; });
    await wide.mouse.click(canvas[0] + play[0] + play[2] / 2, canvas[1] + play[1] + play[3] / 2, { delay: 80 });
    await waitFor(wide, 'element selection by mouse', (d) => d.scene === 2);
    console.log('web e2e: Earth 0 solved by touch in Chromium; progress kept over a reload; offline; mouse');
  } finally {
    await close();
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
