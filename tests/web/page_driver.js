// What the browser tests share: headless Chromium through puppeteer-core, a local server of the
// web build, the page's screen read back in the script program's dump format, keys pressed one at
// a time when the program asks for them, and the ok/FAILED lines.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const SKIP = 77;
// The longest a step of the page may take before a wait gives up: the tests run beside many others
// on machines of two cores, where a page load, a reload or a file stored can take many seconds.
const PATIENCE = 30000;

function findChromium() {
  const named = process.env.RATKO_CHROMIUM;
  if (named) return named;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// puppeteer-core and the browser, or the end of the test as skipped.
function requireBrowser(webBuild) {
  let puppeteer = null;
  try {
    puppeteer = require(path.join(__dirname, 'node_modules', 'puppeteer-core'));
  } catch (e) {
    // reported below
  }
  const chromium = findChromium();
  if (!puppeteer || !chromium || !fs.existsSync(path.join(webBuild, 'ratko.wasm'))) {
    console.log('skipped: needs puppeteer-core in tests/web/node_modules, chromium on PATH and ' + webBuild);
    process.exit(SKIP);
  }
  return {puppeteer, chromium};
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
  if (!ok) failures++;
  return ok;
}
function failureCount() { return failures; }

const scratchDirs = [];
function scratchDir(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ratko-web-' + name + '-'));
  scratchDirs.push(dir);
  return dir;
}
process.on('exit', () => {
  for (const dir of scratchDirs) fs.rmSync(dir, {recursive: true, force: true});
});

// Serves dir on 127.0.0.1 (an origin where service workers and persistent storage work without
// HTTPS); stop() ends it and every open connection, as a server that goes away does.
function serve(dir) {
  const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml', '.png': 'image/png'};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(req.url.split('?')[0]);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || (server.refuse && server.refuse(name))) {
      res.writeHead(file.startsWith(dir + path.sep) ? 404 : 403);
      res.end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length});
      res.end(data);
    });
  });
  server.stop = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launch(puppeteer, chromium, userDataDir) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, userDataDir, args});
}

// The DOS palette: the 16 colours of the PC's text mode.
const PALETTE = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];

// The screen as the page shows it, in the dump format of the script program: each row's text
// from the DOM, each cell's attribute from its span's colours (checked against the palette).
function readScreen(page) {
  return page.evaluate((palette) => {
    function hex(rgb) {
      const m = rgb.match(/\d+/g).slice(0, 3).map(Number);
      return '#' + m.map((v) => v.toString(16).padStart(2, '0')).join('');
    }
    const text = [], attrs = [], wrongColours = [];
    for (const row of document.querySelectorAll('#screen .row')) {
      let t = '', a = '';
      for (const span of row.querySelectorAll('span')) {
        const fg = Number(span.className.match(/\bf(\d+)/)[1]);
        const bg = Number(span.className.match(/\bb(\d+)/)[1]);
        const blink = /\bk\b/.test(span.className) ? 128 : 0;
        const style = getComputedStyle(span);
        if (hex(style.color) !== palette[fg] || hex(style.backgroundColor) !== palette[bg]) {
          wrongColours.push(span.className + ' ' + style.color + ' ' + style.backgroundColor);
        }
        const glyphs = Array.from(span.textContent);
        t += glyphs.join('');
        a += ((fg | (bg << 4) | blink).toString(16).padStart(2, '0')).repeat(glyphs.length);
      }
      text.push(t);
      attrs.push(a);
    }
    const cursor = document.getElementById('cursor');
    const dump = text.concat(['--'], attrs, ['cursor ' + cursor.dataset.x + ' ' + cursor.dataset.y]).join('\n');
    return {dump, wrongColours};
  }, PALETTE);
}

// The screen's 25 rows of text.
function screenText(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#screen .row'), (row) => row.textContent).join('\n'));
}

const PUPPETEER_KEYS = {Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', PgDn: 'PageDown', PgUp: 'PageUp',
  F10: 'F10', Home: 'Home', End: 'End', Up: 'ArrowUp', Down: 'ArrowDown', BS: 'Backspace'};

async function waitForKeyRead(page) {
  await page.waitForFunction(() => window.ratko.waitingForKey, {timeout: PATIENCE, polling: 5});
}

// The on-screen key row's buttons, for the keys a phone has not got.
const KEY_ROW = {Esc: '[data-key="Escape"]', Tab: '[data-key="Tab"]:not([data-shift])', BTab: '[data-key="Tab"][data-shift]',
  PgUp: '[data-key="PageUp"]', PgDn: '[data-key="PageDown"]', F10: '[data-key="F10"]', '+': '[data-key="+"]',
  '-': '[data-key="-"]', '?': '[data-key="?"]'};

// One key at a time, each when the program asks for it (keys typed ahead may be flushed). With
// tap, the keys of the on-screen key row are tapped there. Key tokens: a key name of the script
// language (Enter, Esc, PgDn, F10, BTab, ...), a single character, or {text} typed character by
// character.
async function pressKeys(page, keys, tap) {
  for (const token of keys) {
    const typed = typeof token === 'object' ? Array.from(token.text) : [token];
    for (const key of typed) {
      if (tap && KEY_ROW[key]) {
        await page.tap('#keys ' + KEY_ROW[key]);
      } else if (key === 'BTab') {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
      } else if (PUPPETEER_KEYS[key]) {
        await page.keyboard.press(PUPPETEER_KEYS[key]);
      } else if (/^[ -~]$/.test(key)) {
        await page.keyboard.press(key);
      } else {
        // A character the US keyboard has not got (ä, Ö) arrives as typed text, as from a phone.
        await page.keyboard.sendCharacter(key);
      }
      await waitForKeyRead(page);
    }
  }
}

// A new tab of the browser with the page loaded and waiting for its first key; downloads land in
// the folder given.
async function openPage(browser, server, downloads, viewport = {width: 1000, height: 640}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => check(false, 'no error in the page: ' + e.message));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.goto(pageAddress(server));
  await waitForKeyRead(page);
  return page;
}

function pageAddress(server) {
  return 'http://127.0.0.1:' + server.address().port + '/';
}

async function waitForFile(file) {
  for (const end = Date.now() + PATIENCE; Date.now() < end;) {
    if (fs.existsSync(file)) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return fs.existsSync(file);
}

module.exports = {SKIP, PATIENCE, requireBrowser, check, failureCount, scratchDir, serve, launch, readScreen, screenText,
  pressKeys, waitForKeyRead, openPage, pageAddress, waitForFile};
