// The service worker: keeps every file of the build (self.MERGEWAVE_BUILD, which the build
// writes above this line) so that the game starts and plays offline after the first visit.
'use strict';

const kCachePrefix = 'mergewave-';
const kCache = kCachePrefix + self.MERGEWAVE_BUILD.version;

async function digestOf(response) {
  const bytes = await response.clone().arrayBuffer();
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file as this build made it. The browser's own cache first: on a first visit the page has
// just fetched every file it needs, and fetching them all again doubles what the visit costs.
// A copy that is not this build's (an older one still in that cache) is fetched afresh.
async function keep(cache, file) {
  const expected = self.MERGEWAVE_BUILD.digests[file];
  // build-info.js names the digests and so is not among them: fetched afresh, it is small.
  let response = await fetch(new Request(file, { cache: expected ? 'force-cache' : 'no-cache' }));
  if (expected && (!response.ok || (await digestOf(response)) !== expected)) {
    response = await fetch(new Request(file, { cache: 'reload' }));
    if (!response.ok || (await digestOf(response)) !== expected) {
      throw new Error(`mergewave: ${file} is not the file of build ${self.MERGEWAVE_BUILD.version}`);
    }
  }
  if (!response.ok) {
    throw new Error(`mergewave: ${file}: HTTP ${response.status}`);
  }
  await cache.put(file, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => Promise.all(self.MERGEWAVE_BUILD.files.map((file) => keep(cache, file)))));
});

// A new build waits until the page says the player agreed to reload (or every page of the old
// one is gone), so a running page never meets files of another build.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') {
    self.skipWaiting();
  }
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The kept copy first: a build's files never change under one version. Anything else goes to
// the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches
      .open(kCache)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)),
  );
});
