// Today's daily puzzle in the browser, as a player meets it on a 390x844 phone: DAILY on the home menu,
// the HUD's Share (its line, and the link on the clipboard), the stored solution dragged by touch,
// Play, the complete popup and its Share. Then a reload: the dump's daily record still holds today with
// a streak of 1, the record's calendar shows it, and the three save files in IndexedDB are byte for byte
// as before the puzzle.
// Usage: node daily.js PAGE-DIR [SCREENSHOT-DIR]
'use strict';
const path = require('path');
const { serve, launch, phonePage, waitFor, press, sleep, storedFiles, touchDrag } = require('./browser');

const SAVES = ['dflt.dat', 'plyr.dat', 'hnts.dat'];
const PIXEL = 0.48;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// The three save files as IndexedDB holds them, by name.
async function saves(browser, url) {
  const files = await storedFiles(browser, url), out = {};
  for (const [key, hex] of Object.entries(files)) {
    const name = key.split('/').pop();
    if (SAVES.includes(name)) out[name] = hex;
  }
  return out;
}

// The CSS pixel of a world point, by the dump's camera.
function world(d, p) {
  return { x: d.camera.origin[0] + p[0] * d.camera.unit[0], y: d.camera.origin[1] + p[1] * d.camera.unit[1] };
}

// Drags the leftmost row marble of `colour` onto ring cell (x, y) with a finger.
async function drag(page, d, colour, x, y) {
  const slot = d.board.row.indexOf(colour);
  check(slot >= 0, `no marble of colour ${colour} in the row ${d.board.row}`);
  await touchDrag(page, world(d, [d.board.rowAnchor[0] + slot * PIXEL, d.board.rowAnchor[1]]),
                  world(d, [d.board.anchor[0] + x * PIXEL, d.board.anchor[1] + y * PIXEL]), 12);
}

async function main() {
  const [dir, shots] = process.argv.slice(2);
  const shot = async (page, name) => {
    if (!shots) return;
    await page.screenshot({ path: path.join(shots, name) });
    console.log(`wrote ${path.join(shots, name)}`);
  };
  const site = await serve(dir);
  const { browser, close } = await launch();
  try {
    await browser.defaultBrowserContext().overridePermissions(new URL(site.url).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await phonePage(browser, 390, 844, 1);
    await page.goto(site.url);
    await waitFor(page, 'the splash', (d) => d.scene === 0, 30000);
    await sleep(500);
    await page.touchscreen.tap(195, 422);
    const home = await waitFor(page, 'home', (d) => d.scene === 1 && !d.fading);
    const today = home.daily.today;
    check(/^\d{4}-\d\d-\d\d$/.test(today) && home.daily.solved.length === 0, `a fresh record: ${JSON.stringify(home.daily)}`);
    await page.evaluate(() => window.marbleSaved());
    const before = await saves(browser, site.url);
    check(Object.keys(before).length === 3, `the save files in IndexedDB: ${Object.keys(before)}`);
    await sleep(1200);
    await shot(page, 'web-390x844-home-daily.png');

    await press(page, 'PanelMenuHome.DailyShow');
    const game = await waitFor(page, "today's puzzle", (d) => d.scene === 7 && d.puzzle && d.board &&
                               !d.board.inputDisabled && !d.fading, 30000);
    check(game.puzzle.kind === 'daily' && game.hud.caption === 'DAILY', `the daily puzzle: ${JSON.stringify(game.puzzle)}`);

    // The HUD's Share: its line over the board, and the link to the puzzle on the clipboard.
    await press(page, 'PanelHUD.Share');
    const toast = await waitFor(page, 'the share line', (d) => (d.labels || []).some((l) => l.name === 'Share Toast Text'));
    const line = toast.labels.find((l) => l.name === 'Share Toast Text').text;
    check(line === 'Link copied', `the share line says "${line}"`);
    await shot(page, 'web-390x844-share-toast.png');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    check(copied.endsWith('?puzzle=' + encodeURIComponent(game.puzzle.code)), `the clipboard holds "${copied}"`);

    for (const [colour, x, y] of game.puzzle.solution) {
      const d = await waitFor(page, 'the board at rest', (s) => s.board && !s.board.inputDisabled);
      await drag(page, d, colour, x, y);
      await waitFor(page, `the marble on (${x}, ${y})`, (s) => s.queue && s.queue.some((q) => q[1] === x && q[2] === y));
    }
    await waitFor(page, 'Play to light up', (d) => d.playEnabled);
    await press(page, 'PanelHUD.Play');
    const done = await waitFor(page, 'the complete popup', (d) => d.popup && d.popup.open === 'complete', 60000);
    check(done.ui.some((u) => u.name === 'PanelPopup.Share'), 'the complete popup offers Share');
    check(done.daily.solved.includes(today) && done.daily.streak === 1, `the record after the solve: ${JSON.stringify(done.daily)}`);
    await sleep(1000);
    await shot(page, 'web-390x844-daily-complete.png');

    // A reload keeps the record, and the save files never changed.
    await page.evaluate(() => window.marbleSaved());
    await page.reload();
    const after = await waitFor(page, 'the game after the reload', (d) => d.scene === 0 && d.daily, 30000);
    check(after.daily.solved.includes(today) && after.daily.streak === 1 && after.daily.bestStreak === 1,
          `the record after the reload: ${JSON.stringify(after.daily)}`);
    const later = await saves(browser, site.url);
    for (const name of SAVES) check(before[name] === later[name], `${name} changed in IndexedDB`);

    await sleep(500);
    await page.touchscreen.tap(195, 422);
    await waitFor(page, 'home after the reload', (d) => d.scene === 1 && !d.fading);
    await sleep(1500);  // the first arrival's overlay lifts
    await press(page, 'PanelDailyRecord.ShowRecord 1');
    const record = await waitFor(page, 'the record', (d) => d.calendar);
    check(record.calendar.solved.includes(today) && record.calendar.streak === 1 && !record.calendar.next,
          `the calendar: ${JSON.stringify(record.calendar)}`);
    await press(page, `PanelDailyRecord.SelectDay ${Number(today.slice(8))}`);
    await waitFor(page, "today's runs", (d) => d.calendar && d.calendar.day.endsWith('solved in 1 run'));
    await sleep(300);
    await shot(page, 'web-390x844-daily-record.png');
    console.log(`web daily: ${today} solved by touch, its record kept over a reload, the save files unchanged`);
  } finally {
    await close();
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
