// The page's working directory kept in the browser (IndexedDB, for the page's origin): every file
// the program completes (its practice history too) and every file the user opens is stored under
// its name and put back into the program's file system at the next start, in this tab and in any
// other. The answers file's first free name is claimed in the store in one transaction, so that
// two tabs never take one name. The list "Tiedostot / Filer" shows the stored files for download
// or removal and restores the sample banks. Where the browser keeps nothing (a private window,
// storage denied or full) the program goes on in memory and the page says that its files will
// not be kept.
'use strict';

var ratkoStore = (function () {
  var DATABASE = 'ratko', FILES = 'files';
  var db = null;      // null: the files live in memory only
  var stored = {};    // key -> {key, dir, name, size, time}: what the store holds (no bytes)
  var loaded = [];    // the records read at start, put into the file system before the program runs
  var samples = {};   // the packed sample files that a file of the user's replaced, by name
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('ratko-files') : null;
  var listEl = null, noteEl = null;

  // Names are matched ignoring case, as the program matches them.
  function keyOf(dir, name) { return dir + '/' + name.toUpperCase(); }

  function absolute(path) {
    var parts = (path.charAt(0) === '/' ? path : FS.cwd() + '/' + path).split('/'), out = [];
    parts.forEach(function (part) {
      if (part === '..') out.pop();
      else if (part !== '' && part !== '.') out.push(part);
    });
    return '/' + out.join('/');
  }

  function meta(record) {
    return {key: record.key, dir: record.dir, name: record.name, size: record.size, time: record.time};
  }

  // A word on the stored files, below their list (the status line may hold the offer to start
  // again).
  function note(finnish, swedish) {
    noteEl.textContent = finnish + ' / ' + swedish;
    noteEl.hidden = false;
    refit();
  }

  function keptNothing(error) {
    db = null;
    note('Selain ei anna tallentaa tiedostoja (' + error + '). Ohjelma toimii, mutta sen tiedostot eivät säily ' +
      'sivun sulkemisen jälkeen: lataa ne talteen.',
      'Webbläsaren låter inte spara filer (' + error + '). Programmet fungerar, men dess filer finns inte kvar när ' +
      'sidan stängs: ladda ner dem.');
  }

  function notKept(name, error) {
    var full = error && error.name === 'QuotaExceededError';
    note((full ? 'Selaimen tallennustila on täynnä' : 'Tallennus selaimeen epäonnistui (' + error + ')') + ': ' + name +
      ' on vain tämän sivun muistissa eikä säily. Lataa se talteen tai poista vanhoja tiedostoja.',
      (full ? 'Webbläsarens lagringsutrymme är fullt' : 'Det gick inte att spara i webbläsaren (' + error + ')') + ': ' +
      name + ' finns bara i sidans minne och blir inte kvar. Ladda ner den eller ta bort gamla filer.');
  }

  // A request on the files in one transaction; resolves with the request's result, rejects with
  // the transaction's error.
  function transact(mode, act) {
    return new Promise(function (resolve, reject) {
      var tx = db.transaction(FILES, mode), request = act(tx.objectStore(FILES));
      tx.oncomplete = function () { resolve(request.result); };
      tx.onabort = function () { reject(tx.error || request.error); };
    });
  }

  // Writes a file into the program's file system; a sample it replaces is kept for the restore.
  function putFile(dir, name, bytes) {
    var path = dir + '/' + name;
    FS.mkdirTree(dir);
    if (dir === DATA_DIR && !samples[name]) {
      try { samples[name] = FS.readFile(path); } catch (ignored) {}
    }
    try { FS.unlink(path); } catch (ignored) {}
    FS.writeFile(path, bytes);
  }

  function dropFile(dir, name) {
    if (dir === DATA_DIR && samples[name]) {
      putFile(dir, name, samples[name]);
      delete samples[name];
      return;
    }
    try { FS.unlink(dir + '/' + name); } catch (ignored) {}
  }

  function announce(what, key) {
    if (channel) channel.postMessage({what: what, key: key});
    showList();
  }

  // Another tab stored or removed a file: this tab's file system and list follow.
  if (channel) {
    channel.onmessage = function (e) {
      if (!db) return;
      var key = e.data.key;
      if (e.data.what === 'removed') {
        if (stored[key]) dropFile(stored[key].dir, stored[key].name);
        delete stored[key];
        showList();
        return;
      }
      transact('readonly', function (files) { return files.get(key); }).then(function (record) {
        if (!record) return;
        if (typeof FS === 'object') putFile(record.dir, record.name, record.bytes);
        stored[key] = meta(record);
        showList();
      });
    };
  }

  function download(name, bytes) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  function bytesOf(entry) {
    if (!db) return Promise.resolve(FS.readFile(entry.dir + '/' + entry.name));
    // A file that the store did not take is in memory only.
    return transact('readonly', function (files) { return files.get(entry.key); }).then(function (record) {
      return record ? record.bytes : FS.readFile(entry.dir + '/' + entry.name);
    });
  }

  // Removes the file from the store and the file system; the list shows it until the store has.
  function remove(entry) {
    dropFile(entry.dir, entry.name);
    var removed = db ? transact('readwrite', function (files) { return files.delete(entry.key); }) : Promise.resolve();
    return removed.then(function () {
      delete stored[entry.key];
      announce('removed', entry.key);
    }, function (error) { notKept(entry.name, error); });
  }

  function twoDigits(n) { return (n < 10 ? '0' : '') + n; }
  function timeText(ms) {
    var t = new Date(ms);
    return t.getFullYear() + '-' + twoDigits(t.getMonth() + 1) + '-' + twoDigits(t.getDate()) + ' ' +
      twoDigits(t.getHours()) + ':' + twoDigits(t.getMinutes());
  }

  function button(text, act) {
    var b = document.createElement('button');
    b.textContent = text;
    b.addEventListener('click', act);
    return b;
  }

  // The list of the stored files: name, size, time, download and removal; the replaced samples
  // marked, with the button that restores them.
  function showList() {
    if (!listEl) return;
    var entries = Object.keys(stored).map(function (key) { return stored[key]; });
    entries.sort(function (a, b) { return b.time - a.time || (a.name < b.name ? -1 : 1); });
    listEl.querySelector('summary').textContent = 'Tiedostot / Filer (' + entries.length + ')';
    var table = listEl.querySelector('table');
    table.textContent = '';
    entries.forEach(function (entry) {
      var row = table.insertRow();
      row.dataset.name = entry.name;
      row.insertCell().textContent = entry.name + (entry.dir === DATA_DIR ? ' (näytteen tilalla / i provets ställe)' :
        entry.dir === USER_DATA_DIR ? ' (ohjelman oma / programmets egen)' : '');
      row.insertCell().textContent = entry.size + ' t / B';
      row.insertCell().textContent = timeText(entry.time);
      var actions = row.insertCell();
      actions.appendChild(button('Lataa / Ladda ner', function () {
        bytesOf(entry).then(function (bytes) { download(entry.name, bytes); });
      }));
      actions.appendChild(button('Poista / Ta bort', function () { remove(entry); }));
    });
    var replaced = entries.filter(function (entry) { return entry.dir === DATA_DIR; });
    listEl.querySelector('.restore').hidden = replaced.length === 0;
    refit();
  }

  // The list below the key row takes its lines from the screen's.
  function refit() {
    if (rows.length) fitScreen();
  }

  function restoreSamples() {
    Object.keys(stored).forEach(function (key) {
      if (stored[key].dir === DATA_DIR) remove(stored[key]);
    });
    note('Näytepankit palautettu: ne ovat käytössä, kun pankki seuraavan kerran ladataan.',
      'Provbankerna återställda: de används när banken laddas nästa gång.');
  }

  function buildList() {
    var files = document.getElementById('files');
    listEl = document.createElement('details');
    listEl.id = 'stored';
    listEl.appendChild(document.createElement('summary'));
    listEl.appendChild(document.createElement('table'));
    var restore = button('Palauta näytepankit / Återställ provbankerna', restoreSamples);
    restore.className = 'restore';
    listEl.appendChild(restore);
    noteEl = document.createElement('p');
    noteEl.id = 'store-note';
    noteEl.hidden = true;
    files.appendChild(listEl);
    files.appendChild(noteEl);
    listEl.addEventListener('toggle', refit);
    showList();
  }

  // Stores a complete file of the file system (at `from`) under the program's name `to`: a new
  // record when `exclusive` (false when the store holds that name already, from any tab or load),
  // otherwise in place of the one there. A store that fails keeps the file in memory, and says so.
  function storeFile(from, to, exclusive) {
    var path = absolute(to), slash = path.lastIndexOf('/');
    var dir = path.slice(0, slash), name = path.slice(slash + 1);
    if (dir !== WORK_DIR && dir !== DATA_DIR && dir !== USER_DATA_DIR) return Promise.resolve(true);
    var bytes = FS.readFile(from);
    var record = {key: keyOf(dir, name), dir: dir, name: name, size: bytes.length, time: Date.now(), bytes: bytes};
    if (!db) {
      stored[record.key] = meta(record);
      return Promise.resolve(true);
    }
    return transact('readwrite', function (files) {
      return exclusive ? files.add(record) : files.put(record);
    }).then(function () {
      stored[record.key] = meta(record);
      announce('stored', record.key);
      return true;
    }, function (error) {
      if (exclusive && error && error.name === 'ConstraintError') return false;
      notKept(name, error);
      stored[record.key] = meta(record);
      return true;
    });
  }

  // The program removed a file at path (a temporary, or a name it failed to take).
  function forget(path) {
    var full = absolute(path), key = keyOf(full.slice(0, full.lastIndexOf('/')), full.slice(full.lastIndexOf('/') + 1));
    if (!stored[key]) return;
    delete stored[key];
    if (db) transact('readwrite', function (files) { return files.delete(key); }).catch(function () {});
    announce('removed', key);
  }

  return {
    // Opens the store and reads every file in it; resolves (never rejects) once done, with the
    // page in memory-only mode where the browser keeps nothing.
    load: function () {
      buildList();
      return new Promise(function (resolve) {
        var request;
        try {
          request = indexedDB.open(DATABASE, 1);
        } catch (error) {
          keptNothing(error.message || error);
          resolve();
          return;
        }
        request.onupgradeneeded = function () { request.result.createObjectStore(FILES, {keyPath: 'key'}); };
        request.onerror = function () {
          keptNothing(request.error ? request.error.message : 'IndexedDB');
          resolve();
        };
        request.onsuccess = function () {
          db = request.result;
          transact('readonly', function (files) { return files.getAll(); }).then(function (records) {
            loaded = records;
            records.forEach(function (record) { stored[record.key] = meta(record); });
            showList();
            resolve();
          }, function (error) {
            keptNothing(error ? error.message : 'IndexedDB');
            resolve();
          });
          // Files kept for good, not only until the browser needs the space.
          if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
        };
      });
    },
    // Puts the stored files into the program's file system (before the program starts).
    install: function () {
      loaded.forEach(function (record) { putFile(record.dir, record.name, record.bytes); });
      loaded = [];
    },
    storeFile: storeFile,
    forget: forget,
    // Whether a file of the user's stands in a sample's place.
    replacesSamples: function () {
      return Object.keys(stored).some(function (key) { return stored[key].dir === DATA_DIR; });
    },
    // A file the user opened: into the file system and the store, replacing one of its name.
    opened: function (dir, name, bytes) {
      putFile(dir, name, bytes);
      return storeFile(dir + '/' + name, dir + '/' + name, false);
    },
    // A file the program completed: a document is offered at once as a download under its name;
    // the program's own data (the practice history) is kept only.
    // True when offered.
    completed: function (path) {
      var full = absolute(path), document = full.slice(0, full.lastIndexOf('/')) !== USER_DATA_DIR;
      if (document) download(full.slice(full.lastIndexOf('/') + 1), FS.readFile(full));
      showList();
      return document;
    }
  };
})();
