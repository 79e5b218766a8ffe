// The offline copy: every file of one build in a cache named after that build. A new build is a
// new worker (this file changes), which fills its own cache and drops every older one.
const CACHE = 'riddlebox-@BUILD@';
// The build's own files carry its id in their address and may come from the HTTP cache; the
// others are checked with the server.
const VERSIONED = @VERSIONED@;
const PLAIN = @PLAIN@;
// A language's own files, which the page fetches when that language is first wanted and keeps in
// this cache itself: a new build fetches again those of every language the player has wanted.
const LATER = @LATER@;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll([
      ...VERSIONED.map((url) => new Request(url, { cache: 'force-cache' })),
      ...PLAIN.map((url) => new Request(url, { cache: 'no-cache' })),
    ]);
    for (const path of LATER)
      if (await caches.match(path, { ignoreSearch: true })) await cache.add(`${path}?v=@BUILD@`).catch(() => {});
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return hit || fetch(request);
  })());
});
