// Keeps the page, the game's module and its data, so a second visit plays with no network.
// scripts/web.sh names the cache after the build; a new build replaces the old cache.
const CACHE = "tdgame-@BUILD@";
const FILES = ["./", "index.html", "tdgame.js", "tdgame.wasm", "tdgame.data",
               "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("tdgame-") && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy first (it is the build the page was made with), the network for anything else.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
