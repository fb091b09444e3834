// The page's service worker: keeps the page's files for use with no network.
// The build writes the version, a digest of those files, so a new build is a
// new worker: it fetches the new files into a cache of its own and drops the
// old caches.
//
// Requests go to the network first (a page online is always the newest);
// when it fails, the kept copy answers (a navigation with any query, such as
// ?today=, gets the page).
"use strict";
const version = "@PLANETARIUM_WEB_VERSION@";
const cacheName = "planetarium-" + version;
const files = ["./", "planetarium.js", "planetarium.wasm", "manifest.webmanifest",
               "icon.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith("planetarium-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(() => caches.open(cacheName)
    .then((cache) => cache.match(request.mode === "navigate" ? "./" : request, { ignoreSearch: true }))
    .then((kept) => kept || Response.error())));
});
