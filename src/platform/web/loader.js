// Loading and the end of the program: the service worker that keeps the page for offline use; the
// page's files fetched with their progress shown in both languages; a clear message (and what to
// do) when the browser has no WebAssembly, a file fails to load or the program stops on a fault;
// the leave-page question while a run, a series or a dialogue is under way; the offer to start
// again once the program has ended.
'use strict';

(function () {
  var PROGRAM = 'ratko.wasm', DATA = 'ratko.data', SCRIPT = 'ratko.js';

  // A message in both languages, with a button that starts the page again.
  function stop(finnish, swedish, buttonText) {
    releaseKeyboard();
    ratko.stopped = finnish + ' / ' + swedish;
    setStatus(ratko.stopped + ' ');
    var again = document.createElement('button');
    again.id = 'again';
    again.textContent = buttonText;
    again.addEventListener('click', startAgain);
    statusEl.appendChild(again);
    again.focus({preventScroll: true});
  }

  function loadFailed(name, reason) {
    stop('Tiedostoa ' + name + ' ei saatu ladattua (' + reason + '). Tarkista verkkoyhteys ja lataa sivu uudelleen.',
      'Filen ' + name + ' kunde inte laddas (' + reason + '). Kontrollera nätverket och ladda om sidan.',
      'Lataa uudelleen / Ladda om');
  }

  // Starting again is loading the page afresh: the files kept in the browser stay.
  function startAgain() {
    location.reload();
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    stop('Tämä selain ei pysty ajamaan ratkoa: siitä puuttuu WebAssembly tai se on estetty. ' +
      'Avaa sivu uudemmalla selaimella (Firefox, Chrome, Edge tai Safari) tai salli WebAssembly selaimen asetuksista.',
      'Den här webbläsaren kan inte köra ratko: WebAssembly saknas eller är blockerat. ' +
      'Öppna sidan i en nyare webbläsare (Firefox, Chrome, Edge eller Safari) eller tillåt WebAssembly i dess inställningar.',
      'Yritä uudelleen / Försök igen');
    return;
  }

  // Bytes loaded and expected per file; the figure is the share of all of them.
  var progress = {};
  function showProgress() {
    if (ratko.stopped) return;
    var loaded = 0, total = 0, known = true;
    Object.keys(progress).forEach(function (name) {
      loaded += progress[name].loaded;
      total += progress[name].total;
      if (!progress[name].total) known = false;
    });
    if (known && total) {
      var share = Math.min(99, Math.floor(100 * loaded / total)) + ' %';
      setStatus('Ladataan… ' + share + ' / Laddar… ' + share);
    } else {
      var kilobytes = Math.round(loaded / 1024);
      setStatus('Ladataan… ' + kilobytes + ' kt / Laddar… ' + kilobytes + ' kB');
    }
  }

  function fetchFile(name) {
    progress[name] = {loaded: 0, total: 0};
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      // A compressed response's length is not the length of the bytes read.
      if (!response.headers.get('Content-Encoding')) progress[name].total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [];
      return (function read() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(chunks).arrayBuffer();
          chunks.push(step.value);
          progress[name].loaded += step.value.length;
          showProgress();
          return read();
        });
      })();
    }).catch(function (error) {
      throw {file: name, reason: error.message || String(error)};
    });
  }

  // The program stopped on a fault: the keyboard is released and the page offers to start again.
  function fault(what) {
    if (ratko.ended !== null || ratko.stopped) return;
    ratko.ended = 'fault';
    stop('ratko pysähtyi virheeseen (' + what + '). Tallennetut tiedostot säilyvät; aloita uudelleen.',
      'ratko stannade på grund av ett fel (' + what + '). De sparade filerna finns kvar; börja om.',
      'Aloita uudelleen / Börja om');
  }

  Module.onAbort = function (what) { fault(String(what)); };
  window.addEventListener('error', function (e) {
    if (ratko.running) fault(e.message);
  });
  // A fault after a wait for a key (the program goes on from a promise) comes here.
  Module.ratkoFault = function (error) { fault(error && error.message ? error.message : String(error)); };

  // A bank of the user's in a sample's place stays there for the next start too: an end on an
  // error says how to have the samples back.
  Module.onExit = function (code) {
    ratko.ended = code;
    var samples = code !== 0 && ratkoStore.replacesSamples();
    stop(code === 0 ? 'ratko päättyi.' : 'ratko päättyi virheeseen (koodi ' + code + ').' +
      (samples ? ' Jos syy on oma tiedostosi näytteen tilalla, palauta näytepankit kohdasta Tiedostot.' : ''),
      code === 0 ? 'ratko avslutades.' : 'ratko avslutades med ett fel (kod ' + code + ').' +
      (samples ? ' Om orsaken är din egen fil i provets ställe, återställ provbankerna under Filer.' : ''),
      'Aloita uudelleen / Börja om');
  };

  // Leaving the page in the middle of a run asks first; at the main menu it does not.
  window.addEventListener('beforeunload', function (e) {
    if (!ratko.running || ratko.resting) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // The service worker keeps the page for offline use (on https: or localhost only).
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service_worker.js').catch(function (error) {
      console.log('ratko: the page is not kept for offline use: ' + error.message);
    });
  }

  showProgress();
  Module.onRuntimeInitialized = function () { ratkoStore.install(); };
  Promise.all([fetchFile(PROGRAM), fetchFile(DATA), ratkoStore.load()]).then(function (files) {
    var program = files[0], data = files[1];
    setStatus('Käynnistetään… / Startar…');
    Module.getPreloadedPackage = function () { return data; };
    Module.instantiateWasm = function (imports, receive) {
      WebAssembly.instantiate(program, imports).then(function (made) {
        receive(made.instance, made.module);
      }, function (error) { loadFailed(PROGRAM, error.message); });
      return {};
    };
    var script = document.createElement('script');
    script.src = SCRIPT;
    script.onerror = function () { loadFailed(SCRIPT, 'network'); };
    document.body.appendChild(script);
  }, function (failure) {
    loadFailed(failure.file, failure.reason);
  });
})();
