// A link is outside input: the page's query may open a level and nothing more. A link that asks for the
// desktop's flags (another data directory, an end after a few frames, a recording) plays exactly as a
// plain visit does, and a level link still opens its level; a puzzle link and its code typed on the
// element selection's keypad show the same board.
// Usage: node links.js PAGE-DIR
'use strict';
const { serve, launch, phonePage, waitFor, press, sleep } = require('./browser');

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

    // A shared puzzle's link shows the board of its code, which the page's own dump gives for the level;
    // a bad code leaves the usual start with its reason on the home menu.
    const code = game.puzzle && game.puzzle.code;
    if (!code || game.puzzle.kind !== 'level') throw new Error(`the level's dump names no code: ${JSON.stringify(game.puzzle)}`);
    const shared = await browser.newPage();
    await shared.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await shared.goto(`${site.url}?puzzle=${encodeURIComponent(code)}`);
    await waitFor(shared, 'the game screen on the code', (d) => d.scene === 7 && d.board, 30000);
    // Both boards once their pieces have popped in.
    await sleep(2000);
    const settled = await waitFor(level, 'the level settled', (d) => d.scene === 7 && d.board);
    const board = await waitFor(shared, 'the code settled', (d) => d.scene === 7 && d.board);
    // The row's order is the game's random shuffle; the pieces and the marbles are the board.
    const pieces = (b) => JSON.stringify([b.cells, [...b.row].sort()]);
    if (pieces(board.board) !== pieces(settled.board)) {
      throw new Error(`the code shows another board: ${JSON.stringify(board.board)} against ${JSON.stringify(settled.board)}`);
    }
    if (board.puzzle.kind !== 'code' || board.puzzle.code !== code) throw new Error(`puzzle ${JSON.stringify(board.puzzle)}`);
    const bad = await browser.newPage();
    await bad.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    // One character changed: the check character catches every such typo.
    const typo = code.slice(0, -1) + (code.endsWith('0') ? '1' : '0');
    await bad.goto(`${site.url}?puzzle=${encodeURIComponent(typo)}`);
    const home = await waitFor(bad, 'the home menu with the bad code\'s reason', (d) => d.scene === 1 &&
      (d.labels || []).some((l) => l.name === 'Level Refused Notice Text' && l.text.includes('check character')), 30000);
    if (home.puzzle !== null && home.puzzle !== undefined) throw new Error('a bad code opened a puzzle');
    if (process.env.MARBLE_WEB_SHOTS) await bad.screenshot({ path: process.env.MARBLE_WEB_SHOTS + '/web-badcode.png' });

    // The code typed on the element selection's keypad opens the board of its link.
    const typed = await phonePage(browser, 390, 844, 1);
    await typed.goto(site.url);
    await waitFor(typed, 'the splash', (d) => d.scene === 0, 30000);
    await sleep(500);
    await typed.touchscreen.tap(195, 422);
    await press(typed, 'PanelMenuHome.MenuSelectElementShow');
    await press(typed, 'PanelEnterCode.Show 1');
    // The page has no clipboard permission: PASTE says so in a line and leaves the field.
    await press(typed, 'PanelEnterCode.Paste');
    await waitFor(typed, 'the refused paste\'s line', (d) => d.menu.enterCode &&
      d.menu.enterCode.message.includes('clipboard') && d.menu.enterCode.text === '');
    for (const c of code) await press(typed, `PanelEnterCode.Type ${c}`);
    await waitFor(typed, 'the code in the field', (d) => d.menu && d.menu.enterCode && d.menu.enterCode.text === code);
    await press(typed, 'PanelEnterCode.Open');
    await waitFor(typed, 'the game screen on the typed code', (d) => d.scene === 7 && d.board, 30000);
    await sleep(2000);
    const keyed = await waitFor(typed, 'the typed code settled', (d) => d.scene === 7 && d.board);
    if (pieces(keyed.board) !== pieces(board.board) || keyed.puzzle.kind !== 'code') {
      throw new Error(`the typed code shows another board: ${JSON.stringify(keyed.puzzle)} ${JSON.stringify(keyed.board)}`);
    }
    await typed.close();

    // The generator makes the same puzzles here as natively (tests/rules/PuzzleRecipe_test.cpp).
    const week = {
      '2027-01-04': '246GJZCPWT4ARE65MSMASD', '2027-01-05': '26B98MFKA4DJ75V4FF9',
      '2027-01-06': '26VNC0TFFX4E38RGMV4MASX', '2027-01-07': '2C9T4W6B4RXSBYR7M760VFV',
      '2027-01-08': '2F63QBT1KPZS1WHHG6AD7JH2XD58', '2027-01-09': '29DX5G3PP1BP1RV3KFY0BC37HK',
      '2027-01-10': '23HT15AP58NQF4F8XGSXZNZVVS78',
    };
    for (const [day, want] of Object.entries(week)) {
      const daily = await browser.newPage();
      await daily.evaluateOnNewDocument((d) => { window.marbleTestArgs = ['--daily', d]; }, day);
      await daily.goto(site.url);
      const d = await waitFor(daily, `the daily puzzle of ${day}`, (s) => s.scene === 7 && s.puzzle, 30000);
      if (d.puzzle.kind !== 'daily' || d.puzzle.code !== want) throw new Error(`${day}: ${JSON.stringify(d.puzzle)}, want ${want}`);
      await daily.close();
    }
    console.log('web links: desktop flags from a link change nothing; a level link opens its level; a puzzle link ' +
                'its board, as the code typed on the keypad does; the week of daily puzzles has the native codes');
  } finally {
    await close();
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
