// `node tests/web/puzzle_bench.js build/web`: how long the page takes to make a daily puzzle, from the
// start of generation to the level it gives (the "puzzle-start" and "puzzle-made" profile marks of
// --daily), in a fresh headless Chromium at 390x844, without and with Chromium's 4x CPU throttle (a
// mid-range phone). Median and slowest of 5 loads for each date given (default: the week of
// 2027-01-04, Monday's gentlest to Sunday's Fire Hard).
// Usage: node puzzle_bench.js GAME-DIR [YYYY-MM-DD...]
'use strict';
const { serve, launch, phonePage, sleep } = require('./browser');

const RUNS = 5;
const RATES = [1, 4];

// The generation time of one fresh load at the CPU throttle `rate`.
async function once(site, day, rate) {
  const { browser, close } = await launch();
  try {
    const page = await phonePage(browser, 390, 844, 3);
    if (rate !== 1) {
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    }
    await page.evaluateOnNewDocument((d) => { window.marbleTestArgs = ['--daily', d]; }, day);
    const marks = {};
    const both = new Promise((resolve) => {
      page.on('console', (m) => {
        const found = /profile: mark (puzzle-start|puzzle-made) ([0-9.]+)/.exec(m.text());
        if (!found) return;
        marks[found[1]] = Number(found[2]);
        if ('puzzle-start' in marks && 'puzzle-made' in marks) resolve(marks['puzzle-made'] - marks['puzzle-start']);
      });
    });
    await page.goto(`${site.url}?profile`);
    return await Promise.race([both, sleep(60000).then(() => { throw new Error(`${day}: no puzzle marks`); })]);
  } finally {
    await close();
  }
}

async function main() {
  const [dir, ...days] = process.argv.slice(2);
  if (!dir) throw new Error('usage: node puzzle_bench.js GAME-DIR [YYYY-MM-DD...]');
  const week = days.length ? days : ['04', '05', '06', '07', '08', '09', '10'].map((d) => `2027-01-${d}`);
  const site = await serve(dir);
  try {
    for (const day of week) {
      const line = [day];
      for (const rate of RATES) {
        const ms = [];
        for (let i = 0; i < RUNS; ++i) ms.push(await once(site, day, rate));
        ms.sort((a, b) => a - b);
        line.push(`${rate}x median ${ms[Math.floor(RUNS / 2)].toFixed(1)} ms, slowest ${ms[RUNS - 1].toFixed(1)} ms`);
      }
      console.log(line.join('  '));
    }
  } finally {
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
