// Keeps the game in the browser once it has been loaded, so that it plays offline, from the home screen too. The
// build fills in its mark and each file's SHA-256, and the mark names the store, so a new version is a new store,
// which replaces the old one whole once every file of it has come.
"use strict";
const store = "kavrel7-/*BUILD*/";
const core = {/*CORE*/};

function hex(digest) {
  return Array.from(new Uint8Array(digest), byte => byte.toString(16).padStart(2, "0")).join("");
}

// Each file is asked of the host itself, past the browser's HTTP cache, which may still hold the last version's for as
// long as the host lets it; and each is checked against this build. A host halfway through putting up a new version,
// or a cache on the way, gives files of two builds, which would not start together: then this worker is not
// installed, the old one plays on, and the browser tries again at a later visit.
async function fillStore() {
  const answers = await Promise.all(Object.entries(core).map(async ([name, digest]) => {
    const answer = await fetch(name, {cache: "reload"});
    if (!answer.ok) throw new Error(`${name}: ${answer.status}`);
    const bytes = await answer.arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== digest) throw new Error(`${name} is of another build`);
    return [name, bytes, answer.headers];
  }));
  // What an earlier try left half filled.
  await caches.delete(store);
  const cache = await caches.open(store);
  for (const [name, bytes, headers] of answers) {
    await cache.put(name, new Response(bytes, {headers}));
    if (name === "index.html") await cache.put("./", new Response(bytes, {headers}));
  }
}

self.addEventListener("install", event => {
  event.waitUntil(fillStore().then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith("kavrel7-") && name !== store)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// What was kept is given at once; the rest, the music among it, is fetched, checked with the host, and kept for the
// next time. The host's settings are always asked for, since the host may change them.
self.addEventListener("fetch", event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  if (url.pathname.endsWith("/settings.json")) return;
  event.respondWith(caches.open(store).then(cache => cache.match(request, {ignoreSearch: true}).then(kept => {
    if (kept) return kept;
    // A page opened in the folder, such as README.txt, is asked as the browser asked for it.
    return (request.mode === "navigate" ? fetch(request) : fetch(request, {cache: "no-cache"})).then(answer => {
      if (answer.ok && answer.status === 200) cache.put(request, answer.clone());
      return answer;
    });
  })));
});
