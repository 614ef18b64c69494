// Keeps the game in the browser once it has been loaded, so that it plays offline, from the home screen too. The
// build puts its own mark in the name of the store, so a new version replaces the old one whole.
"use strict";
const store = "kavrel7-/*BUILD*/";
const core = [
  "./", "index.html", "kavrel7.js", "kavrel7.wasm", "kavrel7-data.js", "kavrel7.data", "favicon.png",
  "icon-192.png", "icon-512.png", "manifest.webmanifest", "fonts/EditUndoModKavrel7.ttf",
  "sound.js",
];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(store).then(cache => cache.addAll(core)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name !== store).map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// What was kept is given at once; the rest, the music among it, is fetched and kept for the next time.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(store).then(cache => cache.match(request, {ignoreSearch: true}).then(kept => {
    if (kept) return kept;
    return fetch(request).then(answer => {
      if (answer.ok && answer.status === 200) cache.put(request, answer.clone());
      return answer;
    });
  })));
});
