// The browser engines the tests play the page in, each from the project's own Debian packages:
//   chromium        Chromium, headless, through the DevTools protocol (puppeteer-core)
//   firefox         Firefox ESR, headless, through WebDriver BiDi (puppeteer-core)
//   firefox-window  the same in a window on an X server of its own (Xvfb), its WebGL on Mesa's
//                   software OpenGL, as on a machine without a GPU driver
//   webkit          WebKitGTK's MiniBrowser in a window on Xvfb, through WebKitWebDriver (selenium-webdriver)
// launchEngine(name) gives { name, touch, sound, newPage(viewport), close }: a page of the puppeteer kind (goto,
// reload, evaluate, waitForFunction, touchscreen, mouse, screenshot), for WebKit a small stand-in with
// the same calls. `touch` says whether the engine takes touches from its driver; where not, the mouse
// plays. `sound` whether its audio can start here: Chromium has an output of its own when headless,
// the others need the machine's sound card. Browsers are found on PATH or where the environment says
// (CHROMIUM, FIREFOX, WEBKIT_DRIVER, MINIBROWSER, XVFB).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { launch } = require('./browser');

const ENGINES = ['chromium', 'firefox', 'firefox-window', 'webkit'];

function find(envName, names, dirs = []) {
  if (process.env[envName]) return process.env[envName];
  for (const dir of [...(process.env.PATH || '').split(':'), ...dirs])
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  throw new Error(`${names[0]} not found (install scripts/packages-web.txt, or set ${envName})`);
}

const machineHasSound = () => fs.existsSync('/dev/snd');

// An X server on a free display, for as long as the engine runs.
async function startXvfb() {
  const xvfb = childProcess.spawn(find('XVFB', ['Xvfb']), ['-displayfd', '3', '-screen', '0', '1280x1024x24',
                                                            '-nolisten', 'tcp'],
                                  { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let errors = '';
  xvfb.stderr.on('data', (d) => { errors += d; });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${errors.trim()}`)));
  });
  return { display, stop: () => xvfb.kill() };
}

// Firefox's own calls home and its first-run pages stay off.
const FIREFOX_PREFS = {
  'app.normandy.enabled': false, 'app.update.auto': false, 'browser.aboutwelcome.enabled': false,
  'browser.newtabpage.enabled': false, 'browser.region.network.url': '', 'browser.region.update.enabled': false,
  'browser.safebrowsing.downloads.remote.enabled': false, 'browser.search.update': false,
  'browser.startup.homepage_override.mstone': 'ignore', 'browser.topsites.contile.enabled': false,
  'datareporting.healthreport.uploadEnabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
  'extensions.getAddons.cache.enabled': false,
  'media.gmp-manager.updateEnabled': false, 'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false, 'network.dns.disablePrefetch': true,
  'network.http.speculative-parallel-limit': 0, 'network.prefetch-next': false,
  'services.settings.server': 'http://127.0.0.1:9/', 'toolkit.telemetry.enabled': false,
};

async function launchFirefox(windowed) {
  const x = windowed ? await startXvfb() : null;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marble-firefox-'));
  const env = { ...process.env };
  if (x) env.DISPLAY = x.display;
  else delete env.DISPLAY;
  let browser;
  try {
    browser = await puppeteer.launch({ browser: 'firefox', executablePath: find('FIREFOX', ['firefox-esr', 'firefox']),
                                       headless: !windowed, userDataDir: profile, extraPrefsFirefox: FIREFOX_PREFS,
                                       env, protocolTimeout: 60000 });
  } catch (e) {
    if (x) x.stop();
    throw e;
  }
  const close = async () => {
    await browser.close().catch(() => {});
    if (x) x.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Where the driver cannot touch, `touchscreen` is the mouse: the same presses, moves and releases.
function mouseAsTouch(mouse) {
  return {
    async tap(x, y) { await mouse.click(x, y, { delay: 60 }); },
    async touchStart(x, y) { await mouse.move(x, y); await mouse.down(); },
    async touchMove(x, y) { await mouse.move(x, y); },
    async touchEnd() { await mouse.up(); },
  };
}

// Puppeteer's engines: a page with the phone's viewport. Chromium emulates the phone's touch screen;
// Firefox's driver has no touch on Linux, so the mouse stands in.
function puppeteerEngine(name, { browser, close }) {
  const touch = name === 'chromium';
  return {
    name, touch, sound: touch || machineHasSound(), close,
    async newPage({ width, height, scale = 1, mobile = false }) {
      const page = await browser.newPage();
      await page.setViewport(touch
        ? { width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: mobile }
        : { width, height, deviceScaleFactor: scale });
      page.on('console', (m) => { if (process.env.MARBLE_WEB_VERBOSE) console.log('page:', m.text()); });
      page.on('pageerror', (e) => console.log('page error:', e.message));
      if (touch) return page;
      const touchscreen = mouseAsTouch(page.mouse);
      return new Proxy(page, {
        get(target, key) {
          if (key === 'touchscreen') return touchscreen;
          const value = Reflect.get(target, key, target);
          return typeof value === 'function' ? value.bind(target) : value;
        },
      });
    },
  };
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// WebKit's page: WebDriver's calls under the names the tests use. Scripts run as async functions of
// the page; pointer moves are WebDriver actions in the viewport's CSS pixels.
function webkitPage(driver, actions) {
  const run = async (fn, args) => {
    const result = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn.toString()}).apply(null, arguments[0]))
         .then((value) => done({ value }), (e) => done({ error: String(e && e.message || e) }));`, args);
    if (result && result.error !== undefined) throw new Error(result.error);
    return result ? result.value : undefined;
  };
  const move = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0, origin: 'viewport' });
  const down = { type: 'pointerDown', button: 0 }, up = { type: 'pointerUp', button: 0 };
  // WebKitGTK's driver sends a touch pointer's actions as mouse events: the mouse plays.
  const mouse = {
    async tap(x, y) { await actions([move(x, y), down, { type: 'pause', duration: 60 }, up]); },
    async touchStart(x, y) { await actions([move(x, y), down]); },
    async touchMove(x, y) { await actions([move(x, y)]); },
    async touchEnd() { await actions([up]); },
  };
  // WebKitGTK's driver may answer a navigation before the new document is in: the old one is marked,
  // and the call returns once a document without the mark has loaded.
  const navigate = async (go) => {
    await driver.executeScript('window.marbleLeft = true');
    await go();
    const end = Date.now() + 30000;
    while (await driver.executeScript('return !!window.marbleLeft || document.readyState !== "complete"')
      .catch(() => true)) {
      if (Date.now() > end) throw new Error('timed out waiting for the page to load');
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  return {
    goto: (url) => navigate(() => driver.get(url)),
    reload: () => navigate(() => driver.navigate().refresh()),
    evaluate: (fn, ...args) => run(fn, args),
    async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
      const end = Date.now() + timeout;
      for (;;) {
        if (await run(fn, args).catch(() => false)) return;
        if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    },
    touchscreen: mouse,
    mouse: { click: (x, y) => mouse.tap(x, y) },
    async screenshot({ path: file }) { fs.writeFileSync(file, Buffer.from(await driver.takeScreenshot(), 'base64')); },
  };
}

async function launchWebkit() {
  const { Builder } = require('selenium-webdriver');
  const x = await startXvfb();
  const port = await freePort();
  const env = { ...process.env, DISPLAY: x.display };
  const driverProcess = childProcess.spawn(find('WEBKIT_DRIVER', ['WebKitWebDriver']), [`--port=${port}`],
                                           { env, stdio: ['ignore', 'ignore', 'pipe'] });
  driverProcess.stderr.on('data', (d) => { if (process.env.MARBLE_WEB_VERBOSE) process.stderr.write(d); });
  const stop = () => { driverProcess.kill(); x.stop(); };
  let driver;
  try {
    const binary = find('MINIBROWSER', ['MiniBrowser'], ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1',
                                                         `/usr/lib/${os.arch() === 'arm64' ? 'aarch64' : 'x86_64'}-linux-gnu/webkit2gtk-4.1`]);
    const caps = { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary, args: ['--automation'] } };
    for (let tries = 0; ; ++tries) {
      try {
        driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(caps).build();
        break;
      } catch (e) {
        if (tries > 50 || !/ECONNREFUSED/.test(e.message)) throw e;
        await new Promise((r) => setTimeout(r, 100));
      }
    }
  } catch (e) {
    stop();
    throw e;
  }
  // The mouse's steps as one action sequence; its button stays down from one call to the next.
  const actions = async (steps) => {
    const session = await driver.getSession();
    const body = { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: steps }] };
    const response = await fetch(`http://127.0.0.1:${port}/session/${session.getId()}/actions`, {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
    const reply = await response.json();
    if (!response.ok) throw new Error(`WebDriver actions: ${JSON.stringify(reply.value)}`);
  };
  let pages = 0;
  return {
    name: 'webkit', touch: false, sound: machineHasSound(),
    async newPage({ width, height }) {
      if (pages++ > 0) await driver.switchTo().newWindow('window');
      // The window's size takes in its frame: grown by the difference so the viewport gets the size.
      await driver.manage().window().setRect({ width, height });
      const [w, h] = await driver.executeScript('return [innerWidth, innerHeight]');
      if (w !== width || h !== height)
        await driver.manage().window().setRect({ width: 2 * width - w, height: 2 * height - h });
      return webkitPage(driver, actions);
    },
    async close() {
      await driver.quit().catch(() => {});
      stop();
    },
  };
}

async function launchEngine(name) {
  switch (name) {
    case 'chromium': return puppeteerEngine(name, await launch());
    case 'firefox': return puppeteerEngine(name, await launchFirefox(false));
    case 'firefox-window': return puppeteerEngine(name, await launchFirefox(true));
    case 'webkit': return launchWebkit();
    default: throw new Error(`no engine "${name}" (${ENGINES.join(', ')})`);
  }
}

module.exports = { ENGINES, launchEngine };
