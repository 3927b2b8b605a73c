// The page in Debian's Chromium, played as a person would on a 390x844 phone by touch: splash, home,
// element selection, the Earth menu, Earth 0 with its tutorial's OK, a real touch drag of the marble
// to its cell, Play, the complete popup. Then the page is reloaded and the progress read back through
// window.marbleDump(): Earth 0 COMPLETED, Earth 1 CURRENT, kept in IndexedDB.
// Usage: node e2e.js PAGE-DIR [SCREENSHOT.png]
'use strict';
const { serve, launch, phonePage, dump, waitFor } = require('./browser');

const COMPLETED = 2, CURRENT = 1;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function centre(d, name) {
  const b = d.ui.find((u) => u.name === name);
  return { x: b.rect[0] + b.rect[2] / 2, y: b.rect[1] + b.rect[3] / 2 };
}
const hasButton = (name) => (d) => d.ui.some((u) => u.name === name && u.interactable);
// The CSS pixel of a world point, by the dump's camera (origin and the step of one unit, in CSS pixels).
function world(d, x, y) {
  const c = d.camera;
  return { x: c.origin[0] + x * c.unit[0], y: c.origin[1] + y * c.unit[1] };
}

async function main() {
  const [dir, shot] = process.argv.slice(2);
  const site = await serve(dir);
  const { browser, close } = await launch();
  try {
    const page = await phonePage(browser, 390, 844, 3);
    const tap = async (p) => { await page.touchscreen.tap(p.x, p.y); };
    const press = async (name) => tap(centre(await waitFor(page, name, hasButton(name)), name));
    const started = Date.now();
    await page.goto(site.url);
    await waitFor(page, 'the splash', (d) => d.scene === 0, 30000);
    console.log(`splash after ${Date.now() - started} ms`);
    await sleep(500);
    await tap({ x: 195, y: 422 });  // a tap ends the splash (and lets the audio start)
    await waitFor(page, 'home', (d) => d.scene === 1);
    await press('PanelMenuHome.MenuSelectElementShow');
    await waitFor(page, 'element selection', (d) => d.scene === 2);
    await press('PanelMenuSelectElement.SelectElement 0');
    await waitFor(page, 'the Earth menu', (d) => d.scene === 3);
    await press('ButtonLevel.PlayLevel 0');
    await waitFor(page, 'the game screen', (d) => d.scene === 7);
    await waitFor(page, "the tutorial's OK", (d) => d.tutorial && d.tutorial.okShown, 30000);
    await press('TutorialControl.TutorialEnd');
    const ready = await waitFor(page, 'the board to take input',
      (d) => !(d.tutorial && d.tutorial.running) && d.board && !d.board.inputDisabled);

    // The blue marble from row slot 0 to the edge cell (0, 5), a finger moving in small steps.
    const from = world(ready, -1.68, 1.02), to = world(ready, -2.156, -2.007);
    await page.touchscreen.touchStart(from.x, from.y);
    await sleep(150);
    for (let i = 1; i <= 20; ++i) {
      await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20);
      await sleep(30);
    }
    await sleep(150);
    await page.touchscreen.touchEnd();
    await waitFor(page, 'Play to light up', (d) => d.playEnabled);
    await press('PanelHUD.Play');
    await waitFor(page, 'the complete popup', (d) => d.popup && d.popup.open === 'complete', 30000);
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
