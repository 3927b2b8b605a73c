// The page on a phone's screen: held sideways it asks to be turned and draws nothing behind that
// screen (a desktop keeps its centred column), upright it keeps clear of a notch and the home bar, and
// assistive technology finds a named canvas and hears each screen through a polite live region.
// Usage: node phone.js PAGE-DIR [SHOT-DIR]
'use strict';
const { serve, launch, waitFor, sleep } = require('./browser');

async function main() {
  const [dir, shots] = process.argv.slice(2);
  const site = await serve(dir);
  const { browser, close } = await launch();
  const shot = async (page, name) => { if (shots) await page.screenshot({ path: `${shots}/${name}.png` }); };
  const layout = (page) => page.evaluate(() => ({
    turn: getComputedStyle(document.getElementById('turn')).display,
    canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
    visible: getComputedStyle(document.getElementById('canvas')).visibility,
    label: document.getElementById('canvas').getAttribute('aria-label'),
    spoken: document.getElementById('spoken').textContent,
    live: document.getElementById('spoken').getAttribute('aria-live'),
  }));
  try {
    const page = await browser.newPage();
    // The game's WebGL draw calls, counted.
    await page.evaluateOnNewDocument(() => {
      window.marbleDraws = 0;
      for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean))
        for (const f of ['drawArrays', 'drawElements']) {
          const original = C.prototype[f];
          C.prototype[f] = function (...args) { window.marbleDraws++; return original.apply(this, args); };
        }
    });
    const draws = () => page.evaluate(() => window.marbleDraws);
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(site.url);
    await waitFor(page, 'the splash', (d) => d.scene === 0, 30000);
    let l = await layout(page);
    if (l.turn !== 'flex' || l.visible !== 'hidden') throw new Error(`a phone held sideways should be asked to turn: ${JSON.stringify(l)}`);
    await shot(page, 'web-phone-landscape');
    // A hidden canvas's frames would all be rendered at once when it shows again: none are drawn.
    await sleep(1000);
    if (await draws() !== 0) throw new Error(`the game drew ${await draws()} times behind the turn screen`);

    // Upright, on a phone with a notch (47 px) and a home bar (34 px).
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await waitFor(page, 'home', (d) => d.scene === 1, 30000);
    await sleep(1200);
    l = await layout(page);
    if (l.turn !== 'none' || l.visible !== 'visible') throw new Error(`upright the game shows: ${JSON.stringify(l)}`);
    if (await draws() === 0) throw new Error('upright again, the game draws nothing');
    if (l.canvas.top !== 47 || l.canvas.bottom !== 844 - 34 || l.canvas.width !== 390)
      throw new Error(`the game should keep clear of the notch and the home bar: ${JSON.stringify(l.canvas)}`);
    if (!l.label || l.live !== 'polite' || l.spoken !== 'Home') throw new Error(`accessible names: ${JSON.stringify(l)}`);
    await shot(page, 'web-phone-notch');

    // A desktop window of the same landscape shape keeps the centred column.
    const wide = await browser.newPage();
    await wide.setViewport({ width: 844, height: 390, deviceScaleFactor: 1 });
    await wide.goto(site.url);
    await waitFor(wide, 'the splash on a desktop', (d) => d.scene === 0, 30000);
    l = await layout(wide);
    if (l.turn !== 'none' || Math.round(l.canvas.width) !== Math.round(390 * 0.5625))
      throw new Error(`a desktop keeps the centred column: ${JSON.stringify(l)}`);
    console.log('web phone: sideways asks to turn and draws nothing; notch and home bar kept clear; named canvas and live region');
  } finally {
    await close();
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
