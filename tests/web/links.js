// A link is outside input: the page's query may open a level and nothing more. A link that asks for the
// desktop's flags (another data directory, an end after a few frames, a recording) plays exactly as a
// plain visit does, and a level link still opens its level.
// Usage: node links.js PAGE-DIR
'use strict';
const { serve, launch, phonePage, waitFor, sleep } = require('./browser');

async function main() {
  const [dir] = process.argv.slice(2);
  const site = await serve(dir);
  const { browser, close } = await launch();
  try {
    const page = await phonePage(browser, 390, 844, 3);
    const refused = [];
    page.on('console', (m) => { if (m.text().startsWith('Not taken from the link')) refused.push(m.text()); });
    const hostile = '--data-dir /tmp/marble-link --frames 3 --record /tmp/marble-link.replay --level Nowhere/99';
    await page.goto(`${site.url}?args=${encodeURIComponent(hostile)}`);
    await waitFor(page, 'the splash', (d) => d.scene === 0, 30000);
    await sleep(1500);
    const later = await waitFor(page, 'frames past the third', (d) => d.frame > 30);
    if (later.scene !== 0 && later.scene !== 1) throw new Error(`the hostile link left the usual start: scene ${later.scene}`);
    const dataDir = await page.evaluate(() => FS.readdir('/libsdl').length > 0 && FS.analyzePath('/tmp/marble-link').exists);
    if (dataDir) throw new Error('the link made the game use another data directory');
    const want = ['--data-dir', '/tmp/marble-link', '--frames', '3', '--record', '/tmp/marble-link.replay', '--level', 'Nowhere/99'];
    for (const flag of ['--data-dir', '--frames', '--record', '--level'])
      if (!refused.some((t) => t.endsWith(': ' + flag))) throw new Error(`no console line for the refused ${flag}; got ${refused}`);
    const args = await page.evaluate(() => Module['arguments'] || []);
    if (args.some((a) => want.includes(a))) throw new Error(`the link's flags reached the program: ${args}`);

    // What a player's link may say still works.
    const level = await browser.newPage();
    await level.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await level.goto(`${site.url}?args=${encodeURIComponent('--level Earth/5')}`);
    const game = await waitFor(level, 'the game screen on Earth 5', (d) => d.scene === 7 && d.hud && d.hud.caption, 30000);
    if (game.hud.caption !== 'LEVEL 06') throw new Error(`a level link should open LEVEL 06, got ${game.hud.caption}`);
    console.log('web links: desktop flags from a link change nothing; a level link opens its level');
  } finally {
    await close();
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
