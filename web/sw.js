// The service worker: keeps every file of the build (self.MERGEWAVE_BUILD, which the build
// writes above this line) so that the game starts and plays offline after the first visit.
'use strict';

const kCachePrefix = 'mergewave-';
const kCache = kCachePrefix + self.MERGEWAVE_BUILD.version;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(self.MERGEWAVE_BUILD.files.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The kept copy first: a build's files never change under one version. Anything else (a
// newer build's files, while this one still runs) goes to the network.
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
