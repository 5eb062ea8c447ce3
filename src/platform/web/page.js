// The page's side of ratko: draws the program's 80 x 25 screen as rows of coloured text, queues
// the keyboard's (and the on-screen key row's) key events for the program, plays the beep, puts
// the files the user opens where the program looks, offers every file the program writes as a
// download, and prints through the browser's print dialogue.
'use strict';

var COLS = 80, ROWS = 25;
var DATA_DIR = '/ratko', WORK_DIR = '/user';
// The user's data folder of the program (its practice history): the data home named below, ratko/.
var DATA_HOME = '/userdata', USER_DATA_DIR = DATA_HOME + '/ratko';
var SHIFT = 1, CTRL = 2, ALT = 4;
// The moments where leaving the page loses nothing: start-up and the main menu.
var RESTING_MOMENTS = ['language', 'title', 'module', 'menu'];

var screenEl = document.getElementById('screen');
var statusEl = document.getElementById('status');
var rows = [], rowKeys = [], glyphs = [];
var cursorEl = null;
var keyQueue = [];
var keyArrived = null;  // resolves the program's wait for a key
var audio = null;

// What a test or a person can read off the page: when the first screen came, how many beeps.
// waitingForKey: the program has shown its screen and waits for the next key. moment: the
// program's description of the screen (what reading_view.js presents). running: the program has
// the keyboard; resting: it waits where leaving the page loses nothing. ended: the exit code, or
// 'fault'; stopped: the message the page stopped with (an end, a failure to load).
var ratko = window.ratko = {firstScreenMs: null, beeps: 0, ended: null, offered: [], waitingForKey: false,
  moment: null, running: false, resting: true, stopped: null};

function setStatus(text) { statusEl.textContent = text; }

// Font size that fits 80 x 25 cells (and the key row and status lines below them) into the
// window. A row is as tall as the font's own ascent and descent at that size, so that no glyph
// reaches into the next row (whose backgrounds would cut it) and the box lines of adjacent rows
// meet.
function fitScreen() {
  if (!screenEl.offsetParent) return;  // not shown: the reading view is
  var around = document.getElementById('ratko').getBoundingClientRect().height - screenEl.getBoundingClientRect().height;
  var width = window.innerWidth - 8, height = Math.max(window.innerHeight - around, 100);
  // The probe is clipped to nothing: a line wider than the window would make a phone's browser
  // zoom the page out.
  var box = document.createElement('div');
  box.style.cssText = 'position:absolute;width:0;height:0;overflow:hidden;visibility:hidden';
  var probe = document.createElement('span');
  probe.className = 'cells';
  probe.style.lineHeight = 'normal';
  probe.textContent = '\u2588'.repeat(COLS);
  box.appendChild(probe);
  screenEl.appendChild(box);
  function measure(px) {
    probe.style.fontSize = px + 'px';
    var rect = probe.getBoundingClientRect();
    return {cell: rect.width / COLS, row: rect.height};
  }
  var unit = measure(100);
  var size = Math.max(Math.min(width / (COLS * unit.cell / 100), height / (ROWS * unit.row / 100)), 4);
  var cells = measure(size);
  // Pixel rounding of the font's ascent and descent can make the rows a little taller.
  for (var tries = 0; tries < 20 && size > 4 && cells.row * ROWS > height; tries++) cells = measure(size *= 0.99);
  screenEl.removeChild(box);
  var root = document.documentElement.style;
  root.setProperty('--size', size.toFixed(2) + 'px');
  root.setProperty('--cell', cells.cell.toFixed(3) + 'px');
  root.setProperty('--row', cells.row.toFixed(3) + 'px');
}

// Blinking (the cursor, cells with the blink bit) is one class of the screen toggled every 530 ms:
// a style pass per toggle, where a CSS animation costs one per frame while nobody types. The
// cursor blinks afresh where it lands, as the PC's does.
var blinkTimer = null;
function blinkAfresh() {
  clearInterval(blinkTimer);
  screenEl.classList.remove('blink-off');
  blinkTimer = setInterval(function () { screenEl.classList.toggle('blink-off'); }, 530);
}

function rowMarkup(bytes, y) {
  var html = '', runAttr = -1, run = '';
  function flush() {
    if (run === '') return;
    var cls = 'f' + (runAttr & 15) + ' b' + ((runAttr >> 4) & 7) + (runAttr & 128 ? ' k' : '');
    html += '<span class="' + cls + '">' + run + '</span>';
  }
  for (var x = 0; x < COLS; x++) {
    var ch = bytes[2 * (y * COLS + x)], attr = bytes[2 * (y * COLS + x) + 1];
    if (attr !== runAttr) { flush(); runAttr = attr; run = ''; }
    run += glyphs[ch];
  }
  flush();
  return html;
}

function escapeHtml(s) {
  return s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function pushKey(code, key, modifiers) {
  keyQueue.push({code: code, key: key, modifiers: modifiers});
  ratko.waitingForKey = false;
  if (keyArrived) {
    var arrived = keyArrived;
    keyArrived = null;
    arrived();
  }
  if (audio && audio.state === 'suspended') audio.resume();
}

// Keys the browser keeps: find, print, copy of a selection, zoom, full screen and the developer
// tools.
function isBrowsersKey(e) {
  if (e.key === 'F11' || e.key === 'F12') return true;
  if (!e.ctrlKey && !e.metaKey) return false;
  if (e.metaKey) return true;
  if (e.altKey) return false;
  if (e.code === 'KeyC') return String(window.getSelection()) !== '';
  return e.code === 'KeyF' || e.code === 'KeyP' || ['+', '-', '=', '0'].indexOf(e.key) >= 0 ||
         ['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract'].indexOf(e.code) >= 0;
}

document.addEventListener('keydown', function (e) {
  if (!ratko.running) return;
  if (window.ratkoReading && window.ratkoReading.ownsKey(e)) return;
  if (e.target && e.target.id === 'open') return;
  if (isBrowsersKey(e) || e.isComposing) return;
  if (e.key === 'Unidentified' || e.key === 'Process' || e.key === 'Dead') return;  // typed text arrives as input
  if (['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock'].indexOf(e.key) >= 0) return;
  e.preventDefault();
  var altGraph = e.getModifierState && e.getModifierState('AltGraph');
  var modifiers = (e.shiftKey ? SHIFT : 0) | (e.ctrlKey && !altGraph ? CTRL : 0) | (e.altKey && !altGraph ? ALT : 0);
  pushKey(e.code, e.key, modifiers);
});

// A phone's or tablet's keyboard types into the hidden text field (typed_text.js). The field keeps
// a blank before what is typed, so that Backspace has a character to take (a phone keyboard sends
// nothing for an empty field), and starts afresh after a line.
var typing = document.getElementById('typing');
var typed = window.ratkoTypedText(typing, function (key) { if (ratko.running) pushKey('', key, 0); });
typing.addEventListener('input', function () {
  if (typing.value === '' || /\n/.test(typing.value) || typing.value.length > 40) typed.reset(' ');
});
typed.reset(' ');
// The focus for the program's keys: the reading view's when it is shown, else the text field.
function focusTyping() {
  if (!(window.ratkoReading && window.ratkoReading.focus())) typing.focus({preventScroll: true});
}
screenEl.addEventListener('click', function () {
  if (ratko.running && String(window.getSelection()) === '') focusTyping();
});
ratko.pushKey = function (key, modifiers) { if (ratko.running) pushKey('', key, modifiers); };
ratko.keysQueued = function () { return keyQueue.length; };
ratko.fit = fitScreen;

// The key row and the file picker answer only while the program runs.
function setKeyRowActive(active) {
  Array.prototype.forEach.call(document.querySelectorAll('#keys button, #open'), function (control) {
    control.disabled = !active;
  });
  document.getElementById('open-label').classList.toggle('inactive', !active);
}

// The program has ended (or stopped on a fault): the keyboard is the browser's again.
function releaseKeyboard() {
  ratko.running = false;
  ratko.waitingForKey = false;
  setKeyRowActive(false);
  clearInterval(blinkTimer);
  typing.blur();
  typing.disabled = true;
}

Array.prototype.forEach.call(document.querySelectorAll('#keys button'), function (button) {
  button.addEventListener('mousedown', function (e) { e.preventDefault(); });
  button.addEventListener('click', function () {
    pushKey('', button.dataset.key, button.dataset.shift ? SHIFT : 0);
  });
});

// Whether the name (in any case) is one of the data files packed beside the program.
function isDataFile(name) {
  return FS.readdir(DATA_DIR).indexOf(name.toUpperCase()) >= 0;
}

// Files the user opens: a data file's name replaces the sample beside the program, anything else
// (a reference file, a bank of another name) goes to the current directory, where the program
// finds it by the name typed at its prompt, whatever the case. Both are kept in the browser.
document.getElementById('open').addEventListener('change', function (e) {
  var files = Array.from(e.target.files);
  e.target.value = '';
  Promise.all(files.map(function (file) {
    return file.arrayBuffer().then(function (buffer) {
      var dir = isDataFile(file.name) ? DATA_DIR : WORK_DIR;
      return ratkoStore.opened(dir, dir === DATA_DIR ? file.name.toUpperCase() : file.name, new Uint8Array(buffer))
        .then(function () { return file.name; });
    });
  })).then(function (names) {
    setStatus('Avattu / Öppnad: ' + names.join(', '));
    focusTyping();
  }, function (error) {
    setStatus('Tiedostoa ei voitu avata / Filen kunde inte öppnas: ' + error);
  });
});

var Module = {
  preRun: [function () {
    FS.mkdir(WORK_DIR);
    FS.chdir(WORK_DIR);
    ENV.XDG_DATA_HOME = DATA_HOME;
  }],
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  ratkoPage: {
    open: function (table) {
      glyphs = Array.from(table, function (cp) { return escapeHtml(String.fromCodePoint(cp)); });
      screenEl.textContent = '';
      for (var y = 0; y < ROWS; y++) {
        var row = document.createElement('div');
        row.className = 'row';
        screenEl.appendChild(row);
        rows.push(row);
        rowKeys.push('');
      }
      cursorEl = document.createElement('div');
      cursorEl.id = 'cursor';
      screenEl.appendChild(cursorEl);
      fitScreen();
      setStatus('');
      ratko.running = true;
      setKeyRowActive(true);
      focusTyping();
    },
    present: function (bytes, cursorX, cursorY) {
      var blank = true;
      for (var y = 0; y < ROWS; y++) {
        var key = String.fromCharCode.apply(null, bytes.subarray(2 * y * COLS, 2 * (y + 1) * COLS));
        for (var x = 0; x < COLS && blank; x++) if (bytes[2 * (y * COLS + x)] > 32) blank = false;
        if (key === rowKeys[y]) continue;
        rowKeys[y] = key;
        rows[y].innerHTML = rowMarkup(bytes, y);
      }
      cursorEl.dataset.x = cursorX;
      cursorEl.dataset.y = cursorY;
      cursorEl.style.left = 'calc(var(--cell) * ' + (cursorX - 1) + ')';
      cursorEl.style.top = 'calc(var(--row) * ' + (cursorY - 1) + ')';
      blinkAfresh();
      if (!blank && ratko.firstScreenMs === null) ratko.firstScreenMs = performance.now();
    },
    describe: function (json) {
      ratko.moment = JSON.parse(json);
      ratko.resting = RESTING_MOMENTS.indexOf(ratko.moment.kind) >= 0;
      if (window.ratkoReading) window.ratkoReading.show(ratko.moment);
    },
    takeKeyEvent: function () {
      return keyQueue.length ? keyQueue.shift() : null;
    },
    // A promise that a queued key event resolves: the program waits on it without polling.
    keyEvent: function () {
      if (keyQueue.length) return Promise.resolve();
      ratko.waitingForKey = true;
      return new Promise(function (resolve) { keyArrived = resolve; });
    },
    beep: function () {
      ratko.beeps++;
      try {
        audio = audio || new (window.AudioContext || window.webkitAudioContext)();
        var tone = audio.createOscillator(), volume = audio.createGain();
        tone.type = 'square';
        tone.frequency.value = 800;
        volume.gain.value = 0.05;
        tone.connect(volume).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.15);
      } catch (ignored) {}
    }
  },
  ratkoHost: {
    // A finished file: in the list of stored files, and a document downloaded under its name at once.
    offerFile: function (path) {
      if (ratkoStore.completed(path)) ratko.offered.push(path.slice(path.lastIndexOf('/') + 1));
    },
    storeFile: function (from, to, exclusive) { return ratkoStore.storeFile(from, to, exclusive); },
    forgetFile: function (path) { ratkoStore.forget(path); },
    // The document as on paper: monospace, one printed page per form feed. A page begins a little
    // below its top edge, so that the marks of capital letters (Å, Ä, Ö) on its first line are
    // printed on that page and not at the foot of the one before.
    print: function (bytes) {
      var pages = new TextDecoder().decode(bytes).replace(/\r/g, '').split('\f');
      while (pages.length > 1 && pages[pages.length - 1].trim() === '') pages.pop();
      var frame = document.getElementById('paper');
      var doc = frame.contentDocument;
      doc.open();
      doc.write('<!DOCTYPE html><html><head><meta charset="utf-8"><title>ratko</title><style>' +
                '@page { margin: 12mm 15mm; } body { margin: 0; }' +
                'pre { font: 10pt/1.15 "DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace;' +
                ' margin: 0; padding-top: 0.3em; break-after: page; page-break-after: always; }' +
                'pre:last-child { break-after: auto; page-break-after: auto; }' +
                '</style></head><body>' +
                pages.map(function (p) { return '<pre class="page">' + escapeHtml(p) + '</pre>'; }).join('') +
                '</body></html>');
      doc.close();
      frame.contentWindow.focus();
      frame.contentWindow.print();
      focusTyping();
      return true;
    }
  }
};

window.addEventListener('resize', function () { if (rows.length) fitScreen(); });
