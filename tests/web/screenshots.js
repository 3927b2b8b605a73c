// Screenshots of the page for docs/screenshots: a phone at 390x844 (home), one at 412x915 (Earth 0 on
// the game screen) and a wide desktop window at 1280x800 (home, the portrait column centred).
// Usage: node screenshots.js PAGE-DIR OUT-DIR
'use strict';
const path = require('path');
const { serve, launch, phonePage, waitFor, sleep } = require('./browser');

async function shoot(site, out, { width, height, mobile, name, level }) {
  const { browser, close } = await launch();
  try {
    const page = await phonePage(browser, width, height, 1);
    if (!mobile) await page.setViewport({ width, height, deviceScaleFactor: 1 });
    await page.goto(site.url + (level ? `?args=--level%20${level}` : ''));
    if (level) {
      await waitFor(page, 'the game screen', (d) => d.scene === 7, 30000);
    } else {
      await waitFor(page, 'home', (d) => d.scene === 1, 30000);
    }
    await sleep(1500);
    const file = path.join(out, name);
    await page.screenshot({ path: file });
    console.log(`wrote ${file}`);
  } finally {
    await close();
  }
}

async function main() {
  const [dir, out] = process.argv.slice(2);
  const site = await serve(dir);
  try {
    await shoot(site, out, { width: 390, height: 844, mobile: true, name: 'web-390x844-home.png' });
    await shoot(site, out, { width: 412, height: 915, mobile: true, name: 'web-412x915-earth1.png', level: 'Earth/1' });
    await shoot(site, out, { width: 1280, height: 800, mobile: false, name: 'web-1280x800-home.png' });
  } finally {
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
