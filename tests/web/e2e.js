// The page in Debian's Chromium, played as a person would on a 390x844 phone by touch: splash, home,
// element selection, the Earth menu, Earth 0 with its tutorial's OK, a real touch drag of the marble
// to its cell, Play, the complete popup. Then the page is reloaded and the progress read back through
// window.marbleDump(): Earth 0 COMPLETED, Earth 1 CURRENT, kept in IndexedDB.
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
    await press(page, 'PanelMenuHome.MenuSelectElementShow');
    await waitFor(page, 'element selection', (d) => d.scene === 2);
    await press(page, 'PanelMenuSelectElement.SelectElement 0');
    await waitFor(page, 'the Earth menu', (d) => d.scene === 3);
    await press(page, 'ButtonLevel.PlayLevel 0');
    await waitFor(page, 'the game screen', (d) => d.scene === 7);
    await solveEarth0(page);
    await sleep(800);
    if (shot) await page.screenshot({ path: shot });

    // A reload keeps the progress: the saves went to IndexedDB.
    await page.reload();
    const after = await waitFor(page, 'the game after the reload', (d) => d.scene === 0 && d.progress, 30000);
    const earth = after.progress.LevelStatusesEarth || [];
    if (earth[0] !== COMPLETED || earth[1] !== CURRENT)
      throw new Error(`after the reload Earth 0, 1 should be COMPLETED, CURRENT; got ${JSON.stringify(earth.slice(0, 2))}`);
    if (after.ads.platform !== 'Web') throw new Error(`the platform should be Web, got ${after.ads.platform}`);
    console.log('web e2e: Earth 0 solved by touch in Chromium; progress kept over a reload');
  } finally {
    await close();
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
