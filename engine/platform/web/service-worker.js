// Keeps the game's files in the browser so that, once opened, it starts with no network.
// The build writes its own id into the cache's name: a new build is a new worker script, which
// fills a new cache and, once active, drops every older one.
var CACHE = "quillmoor-@QUILLMOOR_BUILD_ID@";
// The build's files, fetched whole at install; the page cannot run without any of them.
var BUILD_FILES = [@QUILLMOOR_BUILD_FILES@];
// Kept when present: the app manifest, the icons it names and those the build had beside it.
var MANIFEST = "manifest.webmanifest";
var EXTRA_FILES = [@QUILLMOOR_EXTRA_FILES@];

// The game's threads need the page cross-origin isolated. The network's answers carry the
// headers; every answer served from here carries them too, whatever the cache kept.
function isolated(response) {
  if (!response || response.type === "opaque") return response;
  var headers = new Headers(response.headers);
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  headers.set("Cross-Origin-Resource-Policy", "same-origin");
  return new Response(response.body, {
    status: response.status,
    statusText: response.statusText,
    headers: headers,
  });
}

function fresh(url) {
  // Checked with the server: a new worker must not fill its cache with an older build's files,
  // and what the page has just downloaded is not downloaded again.
  return new Request(url, { cache: "no-cache" });
}

function cacheManifest(cache) {
  return fetch(fresh(MANIFEST))
    .then(function (response) {
      if (!response.ok) return;
      return response.clone().json().then(function (manifest) {
        var icons = (manifest.icons || []).map(function (icon) {
          return new URL(icon.src, new URL(MANIFEST, self.location)).href;
        });
        return cache.put(MANIFEST, response).then(function () {
          return Promise.all(icons.map(function (icon) {
            return cache.add(fresh(icon)).catch(function () {});
          }));
        });
      });
    })
    .catch(function () {});  // no manifest: the game runs without one
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(BUILD_FILES.map(fresh)).then(function () {
      return Promise.all(EXTRA_FILES.map(function (name) {
        return cache.add(fresh(name)).catch(function () {});
      }));
    }).then(function () { return cacheManifest(cache); });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("quillmoor-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  // The game's page, whatever command line its address carries (?args=...).
  var scope = new URL("./", self.location).pathname;
  var page = request.mode === "navigate" &&
      (url.pathname === scope || url.pathname === scope + "index.html");
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var key = page ? new URL("index.html", self.location).href : request;
    return cache.match(key, { ignoreSearch: page }).then(function (hit) {
      return hit ? isolated(hit) : fetch(request).then(isolated);
    });
  }));
});
