// Shared by the browser tests and the benchmark: a small static server on 127.0.0.1 and Debian's
// Chromium, headless, driven through the DevTools protocol by puppeteer-core (no browser download).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./server');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  if (fs.existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium not found (install scripts/packages-web.txt)');
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marble-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           userDataDir: profile });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A phone: portrait, touch, the device pixel ratio of one.
async function phonePage(browser, width = 390, height = 844, scale = 3) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  page.on('console', (m) => { if (process.env.MARBLE_WEB_VERBOSE) console.log('page:', m.text()); });
  page.on('pageerror', (e) => console.log('page error:', e.message));
  return page;
}

async function dump(page) {
  const text = await page.evaluate(() => window.marbleDump && window.marbleDump());
  return text ? JSON.parse(text) : null;
}

// Waits until the dump satisfies `test`; returns that dump.
async function waitFor(page, what, test, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await dump(page);
    if (last && test(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last dump: ${JSON.stringify(last && {
    scene: last.scene, ui: last.ui, popup: last.popup, tutorial: last.tutorial })}`);
}

module.exports = { serve, launch, phonePage, dump, waitFor };
