// The page's service worker: the game starts offline after one visit. Each build's files go into a
// cache of their own (named after the build, @VERSION@), fetched past the browser's HTTP cache (a
// static host's heuristic freshness would otherwise hand back the old files) and checked against the
// build's hashes, so one cache never holds files of two builds and a half-published build is refused
// (the next update check tries again). A new build's worker waits: it takes over when the page asks
// (the player tapped the update offer) or once no page of the old build is open (the next launch).
const PREFIX = 'marble-elements-';
const CACHE = PREFIX + '@VERSION@';
const FILES = {@FILES@};  // path -> SHA-256 of its bytes

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// From the HTTP cache first (on a first visit the page has just fetched the same files; fetching them
// again would double the visit's transfer), then past it when that copy is not this build's.
async function fetchOfBuild(file, hash) {
  for (const mode of ['default', 'reload']) {
    const response = await fetch(new Request(file, { cache: mode }));
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    if (await sha256(await response.clone().arrayBuffer()) === hash) return response;
  }
  throw new Error(`${file} is not of build @VERSION@`);
}

async function fill() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(Object.entries(FILES).map(async ([file, hash]) => {
      await cache.put(file, await fetchOfBuild(file, hash));
    }));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(fill()));

self.addEventListener('message', (event) => {
  if (event.data === 'update') self.skipWaiting();
});

// Only this game's older caches go; the origin may hold others'.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k)))));
});

// From this build's cache only: a page is served by one worker from its start, so by one build.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
