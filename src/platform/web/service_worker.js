// The page's service worker: it keeps the page's files (the page, the game's .js, .wasm and
// .data, the manifest and the icons) in a cache of this version, filled when it is installed,
// and serves them from there, so the game starts without a network.
//
// A build writes this file with its version and its list of files: a new build is a new worker,
// which the browser installs beside the running one. It waits until the page asks it to take
// over (the player chose to update), then drops the caches of earlier versions. Saves and
// settings are not here: they live in the browser's IndexedDB, which no version touches.
'use strict';

const version = '@QUILLMOOR_PAGE_VERSION@';
const files = @QUILLMOOR_PAGE_FILES@;
const cacheName = 'quillmoor-' + version;

self.addEventListener('install', (event) => {
  // Asked of the server again (it may answer "not modified"), never taken unasked from the
  // browser's own cache: a file of the last version among this one's would break the game.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('quillmoor-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'update') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Any address of the page (?lang=fr, index.html) is the one page.
  const cached = request.mode === 'navigate'
    ? caches.match('./', { cacheName })
    : caches.match(request, { cacheName, ignoreSearch: true });
  event.respondWith(cached.then((response) => response || fetch(request)));
});
