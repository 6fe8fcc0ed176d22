// Plays the game offline once it has been played online: every file of this build is cached at
// install, and a new build (another name below) replaces the old cache when it takes over.
const CACHE = 'runaway-@BUILD@';
const FILES = ['./', 'index.html', 'runaway.js', 'runaway.wasm', 'runaway.data', 'manifest.webmanifest',
  'icons/runaway-64.png', 'icons/runaway-128.png', 'icons/runaway-256.png', 'icons/runaway-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('runaway-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (its query, the debug flags, does not name another file).
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
