// The page played as a person would on a 390x844 phone, in one browser engine (engines.js; Chromium
// by default): splash, home, element selection, the Earth menu, Earth 0 with its tutorial's OK, a real
// drag of the marble to its cell (by touch where the engine's driver can touch, else by mouse), Play,
// the complete popup. Then the page is reloaded and the progress read back through
// window.marbleDump(): Earth 0 COMPLETED, Earth 1 CURRENT, kept in IndexedDB. Sound starts with the
// first tap; at 1280x800 the mouse plays; last, with the server gone, the page starts from its
// service worker alone.
// Usage: node e2e.js PAGE-DIR [SCREENSHOT.png] [ENGINE]
'use strict';
const { serve, waitFor, press, solveEarth0, sleep } = require('./browser');
const { launchEngine } = require('./engines');

const COMPLETED = 2, CURRENT = 1;

async function main() {
  const [dir, shot, engineName = 'chromium'] = process.argv.slice(2);
  const site = await serve(dir);
  const engine = await launchEngine(engineName);
  try {
    const page = await engine.newPage({ width: 390, height: 844, scale: 3, mobile: true });
    const tap = async (p) => { await page.touchscreen.tap(p.x, p.y); };
    const started = Date.now();
    await page.goto(site.url);
    const splash = await waitFor(page, 'the splash', (d) => d.scene === 0, 30000);
    console.log(`splash after ${Date.now() - started} ms`);
    // The game draws the whole canvas, whichever renderer it got: its pixels a CSS pixel are the canvas's.
    const canvasScale = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
    if (Math.abs(canvasScale - splash.cssScale) > 0.01)
      throw new Error(`the game draws ${splash.cssScale} pixels a CSS pixel on a canvas of ${canvasScale}`);
    await sleep(500);
    await tap({ x: 195, y: 422 });  // a tap ends the splash (and lets the audio start)
    await waitFor(page, 'home', (d) => d.scene === 1);
    // The browser lets sound start only after a gesture: the tap was one. An engine with no sound
    // output on this machine never gets its audio running: there the tap must at least count as one.
    if (engine.sound) {
      await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                                       Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
    } else {
      await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                                       navigator.userActivation.hasBeenActive, { timeout: 10000 });
      console.log(`no sound output for ${engine.name} on this machine: the audio's start is not checked`);
    }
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

    // A desktop window: the mouse plays the same buttons.
    const wide = await engine.newPage({ width: 1280, height: 800 });
    await wide.goto(site.url);
    await waitFor(wide, 'home at 1280x800', (d) => d.scene === 1, 30000);
    // The scene's fade-in takes no input.
    const play = (await waitFor(wide, 'Play', (d) => !d.fading &&
                                d.ui.some((u) => u.name === 'PanelMenuHome.MenuSelectElementShow')))
      .ui.find((u) => u.name === 'PanelMenuHome.MenuSelectElementShow').rect;
    const canvas = await wide.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top]; });
    await wide.mouse.click(canvas[0] + play[0] + play[2] / 2, canvas[1] + play[1] + play[3] / 2, { delay: 80 });
    await waitFor(wide, 'element selection by mouse', (d) => d.scene === 2);

    // Offline after one visit: the service worker has every file, and the server is gone.
    await wide.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    await new Promise((resolve) => { site.server.close(resolve); site.server.closeAllConnections(); });
    await wide.reload();
    await waitFor(wide, 'the game offline', (d) => d.scene === 0, 30000);
    console.log(`web e2e: Earth 0 solved by ${engine.touch ? 'touch' : 'mouse'} in ${engine.name}; ` +
                'progress kept over a reload; mouse; offline');
  } finally {
    await engine.close();
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
