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
                `--user-data-dir=${profile}`];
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

// Presses the active button of that name where a finger would, once no fade curtain is up to take
// the tap (a scene's reveal lasts longer in real time on a busy machine).
async function press(page, name) {
  const d = await waitFor(page, name, (s) => hasButton(name)(s) && !s.fading);
  const p = centre(d, name);
  await page.touchscreen.tap(p.x, p.y);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A finger from one CSS pixel to another, moving in small steps.
async function touchDrag(page, from, to, steps = 20) {
  await page.touchscreen.touchStart(from.x, from.y);
  await sleep(150);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await sleep(30);
  }
  await sleep(150);
  await page.touchscreen.touchEnd();
}

// On the game screen of Earth 0: the tutorial's OK (when it plays), the blue marble dragged by touch
// onto its cell, Play; returns once the complete popup is open. `beforePlay` runs just before Play.
async function solveEarth0(page, { tutorial = true, beforePlay = async () => {} } = {}) {
  if (tutorial) {
    await waitFor(page, "the tutorial's OK", (d) => d.tutorial && d.tutorial.okShown, 30000);
    await press(page, 'TutorialControl.TutorialEnd');
  }
  const ready = await waitFor(page, 'the board to take input',
    (d) => !(d.tutorial && d.tutorial.running) && d.board && !d.board.inputDisabled);

  // The blue marble from row slot 0 to the edge cell (0, 5).
  await touchDrag(page, world(ready, -1.68, 1.02), world(ready, -2.156, -2.007));
  await waitFor(page, 'Play to light up', (d) => d.playEnabled);
  await beforePlay();
  await press(page, 'PanelHUD.Play');
  await waitFor(page, 'the complete popup', (d) => d.popup && d.popup.open === 'complete', 30000);
}

// The files the game keeps in IndexedDB (IDBFS's database at the data directory's mount), as hex by
// path, read by a page of the same origin that does not run the game.
async function storedFiles(browser, siteUrl) {
  const page = await browser.newPage();
  try {
    await page.goto(new URL('manifest.webmanifest', siteUrl).href);
    return await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/libsdl');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const db = open.result, files = {};
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(files); return; }
        const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
        cursor.onerror = () => reject(cursor.error);
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) { db.close(); resolve(files); return; }
          if (c.value && c.value.contents)
            files[c.key] = Array.from(c.value.contents, (b) => b.toString(16).padStart(2, '0')).join('');
          c.continue();
        };
      };
    }));
  } finally {
    await page.close();
  }
}

module.exports = { serve, launch, phonePage, dump, waitFor, press, solveEarth0, sleep, storedFiles, touchDrag };
