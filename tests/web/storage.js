// Progress in IndexedDB is never lost without a word. With Earth 0 solved and stored, each page below
// meets one fault, injected before the page runs (an init script over the browser's IndexedDB):
// - the first open fails: it is read again, and the progress is there;
// - every open fails, or the browser has no IndexedDB: the game plays without saving, says so at the
//   foot of the screen, and the stored files stay as they were through a save;
// - writes throw QuotaExceededError, or the commit fails after every write went through: the game says
//   so, the stored files stay, and once writes work again a later save stores the change and the line
//   goes;
// - the first read is slow: the game waits for it and starts with the progress.
// Screenshots of the two messages go beside the first argument's directory.
// Usage: node storage.js PAGE-DIR [SCREENSHOT-PREFIX]
'use strict';
const path = require('path');
const { serve, launch, phonePage, waitFor, press, solveEarth0, storedFiles } = require('./browser');

const COMPLETED = 2;
const UNREADABLE = 'Saved progress could not be read \u2014 playing without saving';
const UNSAVED = 'Progress could not be saved \u2014 will retry';

// Init scripts, run in every page before its own scripts.
const FAULTS = {
  // The open asks for an older version than the stored database has: IndexedDB itself fails it, with
  // an error event, after the call has returned.
  failingOpens: (count) => {
    let left = count;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (name) {
      return left-- > 0 ? open.call(this, name, 1) : open.apply(this, arguments);
    };
  },
  noIndexedDB: () => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });
  },
  failingWrites: () => {
    window.marbleFaults = { put: true };
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      if (window.marbleFaults.put) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, arguments);
    };
  },
  // Every write request succeeds and then the transaction aborts, as when the quota runs out at commit.
  failingCommits: () => {
    window.marbleFaults = { put: true };
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      const req = put.apply(this, arguments), t = this.transaction;
      if (window.marbleFaults.put) {
        t.marblePending = (t.marblePending || 0) + 1;
        req.addEventListener('success', () => { if (--t.marblePending === 0) t.abort(); });
      }
      return req;
    };
  },
  // The first open's success reaches the page 2.5 s late, as on a slow phone.
  slowFirstOpen: () => {
    let first = true;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function () {
      const req = open.apply(this, arguments);
      if (!first) return req;
      first = false;
      let handler = null;
      Object.defineProperty(req, 'onsuccess', { get: () => handler, set: (f) => { handler = f; } });
      req.addEventListener('success', (e) => setTimeout(() => handler && handler.call(req, e), 2500));
      return req;
    };
  },
};

function check(ok, what) {
  if (!ok) throw new Error(what);
}

function same(before, after, what) {
  const keys = new Set([...Object.keys(before), ...Object.keys(after)]);
  for (const k of keys)
    check(before[k] === after[k], `${what}: the stored ${k} changed`);
}

const banner = (d) => (d.labels || []).find((l) => l.name === 'StorageBanner.Text');

// The game's storage section and the line on screen agree with `message`.
async function expectStorage(page, readable, writable, message) {
  const d = await waitFor(page, `storage ${readable}/${writable}/${message}`, (s) => s.storage &&
    s.storage.readable === readable && s.storage.writable === writable && s.storage.message === message &&
    (message ? banner(s) && banner(s).text === message : !banner(s)));
  return d;
}

// A fresh page with `fault` in it, past the splash to the home menu.
async function openHome(browser, url, fault, ...args) {
  const page = await phonePage(browser, 390, 844, 3);
  if (fault) await page.evaluateOnNewDocument(fault, ...args);
  await page.goto(url);
  await waitFor(page, 'the splash', (d) => d.scene === 0 && d.progress, 30000);
  await waitFor(page, 'the splash to take a tap', (d) => !d.fading);
  await page.touchscreen.tap(195, 422);
  await waitFor(page, 'home', (d) => d.scene === 1);
  return page;
}

// Waits for the write-backs so far to finish, one way or the other: a write-back that never ends is
// itself a fault (every later save would wait behind it).
async function saved(page) {
  const finished = await page.evaluate(() => Promise.race([
    window.marbleSaved().then(() => true), new Promise((r) => setTimeout(() => r(false), 10000))]));
  check(finished, 'a write-back never finished');
}

async function toggleSound(page) {
  const before = (await waitFor(page, 'settings', (d) => d.settings)).settings.IsSoundOn;
  await press(page, 'PanelMenuHome.SoundOnOff');
  await waitFor(page, 'the sound switch', (d) => d.settings.IsSoundOn !== before);
  await saved(page);
}

const earth0 = (d) => (d.progress.LevelStatusesEarth || [])[0];

async function main() {
  const [dir, prefix] = process.argv.slice(2);
  const shots = prefix || path.join(path.dirname(path.resolve(dir)), 'web-storage');
  const site = await serve(dir);
  const { browser, close } = await launch();
  try {
    // Earth 0 solved and stored.
    {
      const page = await phonePage(browser, 390, 844, 3);
      await page.goto(site.url + '?args=--level%20Earth/0');
      await waitFor(page, 'the game screen', (d) => d.scene === 7, 30000);
      await solveEarth0(page, { tutorial: false });
      await saved(page);
      await page.close();
    }
    const stored = await storedFiles(browser, site.url);
    check(Object.keys(stored).some((k) => k.endsWith('/plyr.dat')), 'no plyr.dat stored after Earth 0');

    {
      const page = await openHome(browser, site.url, FAULTS.failingOpens, 1);
      const d = await expectStorage(page, true, true, null);
      check(earth0(d) === COMPLETED, `one failed open: Earth 0 should be COMPLETED, got ${earth0(d)}`);
      await page.close();
      same(stored, await storedFiles(browser, site.url), 'one failed open');
      console.log('web storage: one failed open is read again');
    }

    for (const [name, fault, args] of [['every open fails', FAULTS.failingOpens, [1000]],
                                       ['no IndexedDB', FAULTS.noIndexedDB, []]]) {
      const page = await openHome(browser, site.url, fault, ...args);
      const d = await expectStorage(page, false, false, UNREADABLE);
      check(earth0(d) !== COMPLETED, `${name}: the progress cannot have been read`);
      await toggleSound(page);  // a save, which must not reach the store
      await expectStorage(page, false, false, UNREADABLE);
      await page.screenshot({ path: `${shots}-${name.replace(/ /g, '-')}.png` });
      await page.close();
      same(stored, await storedFiles(browser, site.url), name);
      console.log(`web storage: ${name}: told, played, nothing written`);
    }

    for (const [name, fault] of [['writes throw', FAULTS.failingWrites], ['commits fail', FAULTS.failingCommits]]) {
      const before = await storedFiles(browser, site.url);
      const page = await openHome(browser, site.url, fault);
      const d = await expectStorage(page, true, true, null);
      check(earth0(d) === COMPLETED, `${name}: the progress should have been read`);
      await toggleSound(page);
      await expectStorage(page, true, false, UNSAVED);
      await page.screenshot({ path: `${shots}-unsaved-${name.replace(/ /g, '-')}.png` });
      same(before, await storedFiles(browser, site.url), name);
      // Writes work again: the next save (the level menu's) sends the change that did not get through.
      await page.evaluate(() => { window.marbleFaults.put = false; });
      await press(page, 'PanelMenuHome.MenuSelectElementShow');
      await waitFor(page, 'element selection', (s) => s.scene === 2);
      await press(page, 'PanelMenuSelectElement.SelectElement 0');
      await waitFor(page, 'the Earth menu', (s) => s.scene === 3);
      await saved(page);
      await expectStorage(page, true, true, null);
      await page.close();
      const after = await storedFiles(browser, site.url);
      const dflt = Object.keys(before).find((k) => k.endsWith('/dflt.dat'));
      const plyr = Object.keys(before).find((k) => k.endsWith('/plyr.dat'));
      check(after[dflt] !== before[dflt], `${name}: the sound switch should be stored once writes work`);
      check(after[plyr] === stored[plyr], `${name}: the progress should be as it was`);
      console.log(`web storage: ${name}: told, then stored by a later save`);
    }

    {
      const before = await storedFiles(browser, site.url);
      const page = await openHome(browser, site.url, FAULTS.slowFirstOpen);
      const d = await expectStorage(page, true, true, null);
      check(earth0(d) === COMPLETED, `slow read: Earth 0 should be COMPLETED, got ${earth0(d)}`);
      await page.close();
      same(before, await storedFiles(browser, site.url), 'slow read');
      console.log('web storage: the game waits for a slow read');
    }
  } finally {
    await close();
    site.server.close();
  }
}

main().catch((e) => { console.error('FAIL:', e.message); process.exit(1); });
