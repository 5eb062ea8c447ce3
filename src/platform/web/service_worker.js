// The page's service worker: keeps every file of one build of the page in a cache named by that
// build's content, so that after one visit the page opens and runs with the server gone. A new
// build (a new list below, and so a new worker) is fetched whole into a cache of its own, each
// file checked against its digest, and takes over only once complete and once no tab of the old
// build is open; the old cache then goes. A tab never gets files of two builds.
'use strict';

// [name, SHA-256 of its content] of every file of the page; the build writes the list.
var FILES = @RATKO_PAGE_FILES@;
var CACHE = 'ratko-@RATKO_PAGE_VERSION@';

function hex(digest) {
  return Array.from(new Uint8Array(digest), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
}

// One file of this build: fetched past every HTTP cache (the digest in the query names the
// content) and kept only when its content is the one listed.
function fetchChecked(cache, file) {
  return fetch(file[0] + '?' + file[1], {cache: 'no-store'}).then(function (response) {
    if (!response.ok) throw new Error(file[0] + ': HTTP ' + response.status);
    return response.arrayBuffer().then(function (bytes) {
      return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
        if (hex(digest) !== file[1]) throw new Error(file[0] + ' is not the file of this build');
        var headers = {'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream',
          'Content-Length': String(bytes.byteLength)};
        return cache.put(file[0], new Response(bytes, {headers: headers}));
      });
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) { return fetchChecked(cache, file); }));
  }).catch(function (error) {
    // A build not complete on the server: this worker is not installed, the old one stays.
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('ratko-') === 0 && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url), scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!FILES.some(function (file) { return file[0] === name; })) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) { return kept || fetch(request); });
  }));
});
