// The web page in a real browser: headless Chromium, driven by puppeteer-core, loads build-web/
// from a local server and plays whole runs with the keyboard; at chosen points the screen cells
// read back from the page's text must equal what the native script program shows for the same
// keys (text, colours, cursor). A reference file is opened from disk, a paper written to a file
// is downloaded and compared byte for byte with the native program's, the printer's document is
// compared page by page, and screenshots of the menu and a statement page (also on a phone held
// sideways, where the 25 rows must fit whole and the on-screen key row answers) are kept.
//
// Usage: node browser_test.js WEB_BUILD NATIVE_BUILD ARTEFACT_DIR
// Exits 77 (skipped) when the browser, puppeteer-core or the web build is missing.
'use strict';

const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {PATIENCE, requireBrowser, check, failureCount, scratchDir, serve, launch, readScreen, pressKeys, waitForFile,
  openPage: openDriverPage} = require('./page_driver');

const [webBuild, nativeBuild, artefacts] = process.argv.slice(2).map((p) => path.resolve(p));
const {puppeteer, chromium} = requireBrowser(webBuild);

// ---- the native script program: the same keys, dumps at the same points ----

// Key tokens shared by both sides: a key name of the script language (Enter, Esc, PgDn, F10,
// BTab, ...), a single character, or {text} typed character by character.
function scriptToken(token) {
  if (typeof token === 'object') return '"' + token.text.replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';
  return token;
}

// Runs ratko-script with the steps; returns {dumps: name -> dump text, dir: its work directory}.
function nativeRun(steps, workFiles, options = {}) {
  const root = scratchDir('native');
  const work = path.join(root, 'work'), out = path.join(root, 'out');
  fs.mkdirSync(work);
  fs.mkdirSync(out);
  for (const [name, bytes] of Object.entries(workFiles)) fs.writeFileSync(path.join(work, name), bytes);
  const script = steps.map((s) => s.keys.map(scriptToken).join(' ') + (s.dump ? ' !dump ' + s.dump : '')).join('\n');
  fs.writeFileSync(path.join(root, 'keys'), script + '\n');
  const env = Object.assign({}, process.env, {RATKO_SCRIPT: path.join(root, 'keys'), RATKO_SCRIPT_OUT: out,
    RATKO_PROGRAM_DIR: nativeBuild, RATKO_SEED: String(options.seed || 1)});
  if (options.printer) {
    // A stand-in for the spooler: each print job lands in the work directory as printed.N.
    fs.mkdirSync(path.join(root, 'bin'));
    fs.writeFileSync(path.join(root, 'bin', 'lp'),
      '#!/bin/sh\nn=1\nwhile [ -e printed.$n ]; do n=$((n+1)); done\ncat > printed.$n\n', {mode: 0o755});
    env.PATH = path.join(root, 'bin') + ':' + env.PATH;
  }
  try {
    execFileSync(path.join(nativeBuild, 'ratko-script'), [], {cwd: work, env, stdio: 'ignore'});
  } catch (e) {
    // the script ends by running out of keys (exit 100) or at the menu's X (0)
  }
  const dumps = {};
  for (const name of fs.readdirSync(out)) {
    if (name.endsWith('.screen')) dumps[name.slice(0, -7)] = fs.readFileSync(path.join(out, name), 'utf8');
  }
  return {dumps, dir: work};
}

// The part of a dump that the page shows: 25 text rows, the separator, 25 attribute rows, the
// cursor.
function comparable(dump) {
  const lines = dump.split('\n');
  return lines.slice(0, 51).concat(lines.filter((l) => l.startsWith('cursor '))).join('\n');
}

// ---- the page ----

async function openPage(browser, server, downloads, viewport) {
  const page = await openDriverPage(browser, server, downloads, viewport);
  // The keys the browser would act on itself must reach the program only.
  await page.evaluate(() => {
    window.keysLeftToTheBrowser = [];
    window.addEventListener('keydown', (e) => { if (!e.defaultPrevented) window.keysLeftToTheBrowser.push(e.key); });
  });
  return page;
}

// Plays the steps in the page and compares each dump point with the native run's.
async function playAndCompare(page, steps, native, label, atDump = {}) {
  for (const step of steps) {
    if (step.before) await step.before(page);
    await pressKeys(page, step.keys, step.tap);
    if (!step.dump) continue;
    const shown = await readScreen(page);
    const expected = native.dumps[step.dump];
    check(expected !== undefined && comparable(expected) === shown.dump,
      label + ': the page shows the cells of the script program at "' + step.dump + '"');
    if (expected !== undefined && comparable(expected) !== shown.dump) {
      console.log('--- script program\n' + comparable(expected) + '\n--- page\n' + shown.dump);
    }
    check(shown.wrongColours.length === 0, label + ': every cell in its DOS colours at "' + step.dump + '" ' +
      shown.wrongColours.slice(0, 3).join('; '));
    if (atDump[step.dump]) await atDump[step.dump](page, shown.dump);
  }
}

async function openFromDisk(page, file) {
  const input = await page.$('#open');
  await input.uploadFile(file);
  await page.waitForFunction((name) => document.getElementById('status').textContent.includes(name),
    {timeout: PATIENCE}, path.basename(file));
}

// Faults of the screen's fit in the window: a row whose glyphs reach beyond it (the next row's
// backgrounds would cut their descenders), the screen or the key row outside the window.
function fitFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    document.querySelectorAll('#screen .row').forEach((row, y) => {
      const r = row.getBoundingClientRect();
      const s = Array.from(row.querySelectorAll('span'), (span) => span.getBoundingClientRect());
      const top = Math.min(...s.map((b) => b.top)), bottom = Math.max(...s.map((b) => b.bottom));
      if (top < r.top - 0.01 || bottom > r.bottom + 0.01) {
        faults.push('row ' + (y + 1) + ': glyphs ' + top.toFixed(2) + '..' + bottom.toFixed(2) + ', row ' +
          r.top.toFixed(2) + '..' + r.bottom.toFixed(2));
      }
    });
    const screen = document.getElementById('screen').getBoundingClientRect();
    const keys = document.getElementById('keys').getBoundingClientRect();
    const page = document.documentElement;
    if (screen.right > innerWidth || keys.bottom > innerHeight || page.scrollWidth > innerWidth ||
        page.scrollHeight > innerHeight) {
      faults.push('window ' + innerWidth + 'x' + innerHeight + ', screen to ' + screen.right + ', keys to ' + keys.bottom +
        ', page ' + page.scrollWidth + 'x' + page.scrollHeight);
    }
    return faults.slice(0, 3);
  });
}

function particulars(place, supervisor, name, yes) {
  return [{text: place}, 'Enter', yes, {text: supervisor}, 'Enter', yes, {text: name}, 'Enter', yes];
}

async function main() {
  fs.mkdirSync(artefacts, {recursive: true});
  // A drawn set's reference file, made by the native program: 60 claims of the sample bank.
  const drawn = nativeRun([{keys: ['1', '1', 'Enter', 'k', 'a', {text: 'ID 7'}, 'Enter', 't', {text: 'koe.txt'},
    'Enter', 'k', {text: 'koe.ref'}, 'Enter', 'e', 'e', 'Enter', 'X']}], {}, {seed: 5});
  const finnishReference = fs.readFileSync(path.join(drawn.dir, 'koe.ref'));
  const refFiles = scratchDir('ref');
  fs.writeFileSync(path.join(refFiles, 'koe.ref'), finnishReference);
  // The same entries from the Swedish bank.
  const lines = finnishReference.toString('latin1').split('\r\n');
  lines[1] = 'T1S.TXT ratko-provbank';
  fs.writeFileSync(path.join(refFiles, 'prov.ref'), Buffer.from(lines.join('\r\n'), 'latin1'));

  const server = await serve(webBuild);
  const browser = await launch(puppeteer, chromium, scratchDir('chromium'));
  try {
    // Finnish: start-up, menu, the reference file opened from disk, an exam from it to the
    // results, a paper to a file (downloaded), a port that cannot be opened.
    const downloads = scratchDir('downloads');
    const finnish = [
      {keys: [], dump: 'language'},
      {keys: ['1'], dump: 'module'},
      {keys: ['1'], dump: 'report'},
      {keys: ['Enter'], dump: 'menu'},
      {keys: ['t', 'l', {text: 'KOE.REF'}, 'Enter', 'e'], dump: 'read',
        before: (page) => openFromDisk(page, path.join(refFiles, 'koe.ref'))},
      {keys: ['Enter'].concat(particulars('Espoo', 'Valvoja V', 'Nimi N', 'k')), dump: 'page1'},
      {keys: ['+', '-', '+', '-', 'PgDn', '+', 'Tab', '-', 'BTab'], dump: 'page2'},
      {keys: ['F10'], dump: 'results'},
      {keys: ['Enter', 'e'], dump: 'after-results'},
      {keys: ['Enter'], dump: 'menu-again'},
      {keys: ['k', 'l', {text: 'koe.ref'}, 'Enter', 'e', 'Enter', 't', {text: 'paperi.txt'}, 'Enter', 'e', 'e'],
        dump: 'paper-written'},
      {keys: ['Enter', 'k', 'l', {text: 'koe.ref'}, 'Enter', 'e', 'Enter', 't', {text: 'LPT1'}, 'Enter'],
        dump: 'port'},
    ];
    const nativeFinnish = nativeRun(finnish, {'koe.ref': finnishReference});
    const page = await openPage(browser, server, downloads);
    console.log('time to the first screen: ' + Math.round(await page.evaluate(() => window.ratko.firstScreenMs)) + ' ms');
    await playAndCompare(page, finnish, nativeFinnish, 'suomi', {
      menu: (p) => p.screenshot({path: path.join(artefacts, 'menu.png')}),
      read: (p, dump) => check(dump.includes('Luin ja hyväksyin 60 tenttiväitettä!'),
        'the reference file opened from disk gives 60 claims'),
      page1: (p) => p.screenshot({path: path.join(artefacts, 'statement-page.png')}),
    });
    const downloaded = path.join(downloads, 'paperi.txt');
    check(await waitForFile(downloaded), 'the paper written to a file is downloaded as paperi.txt');
    await new Promise((r) => setTimeout(r, 200));
    check(fs.existsSync(downloaded) &&
      Buffer.compare(fs.readFileSync(downloaded), fs.readFileSync(path.join(nativeFinnish.dir, 'paperi.txt'))) === 0,
      'the downloaded paper is byte for byte the native program\'s');
    const fitAfterDownload = await fitFaults(page);
    check(fitAfterDownload.length === 0, 'with the links of the downloads below the key row the screen still fits ' +
      fitAfterDownload.join('; '));
    const left = await page.evaluate(() => window.keysLeftToTheBrowser);
    check(!left.some((k) => ['F10', 'PageDown', 'Tab'].includes(k)),
      'F10, PgDn, Tab and Shift+Tab reach the program, not the browser (left: ' + left.join(' ') + ')');
    await page.close();

    // Swedish: start-up, menu, an exam from the Swedish reference file, and a paper printed:
    // the print dialogue's document holds the native spooler's text, a page per form feed.
    const swedish = [
      {keys: ['2'], dump: 'module'},
      {keys: ['1', 'Enter'], dump: 'menu'},
      {keys: ['t', 'f', {text: 'prov.ref'}, 'Enter', 'n'], dump: 'read',
        before: (page) => openFromDisk(page, path.join(refFiles, 'prov.ref'))},
      {keys: ['Enter'].concat(particulars('Esbo', 'Övervakare Ö', 'Namn N', 'j')), dump: 'page1'},
      {keys: ['-', 'Tab', '+', 'BTab', '?', '-', 'PgDn', 'PgUp', 'End'], dump: 'page1-again', tap: true},
      {keys: ['F10'], dump: 'results', tap: true},
      {keys: ['Enter', 'n', 'Enter'], dump: 'menu-again'},
      {keys: ['e', 'f', {text: 'prov.ref'}, 'Enter', 'n', 'Enter', 's', 'n', 'n'], dump: 'printed'},
    ];
    const nativeSwedish = nativeRun(swedish, {'prov.ref': fs.readFileSync(path.join(refFiles, 'prov.ref'))},
      {printer: true});
    // On a phone held sideways, answered partly with the on-screen key row.
    const sv = await openPage(browser, server, downloads,
      {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await playAndCompare(sv, swedish, nativeSwedish, 'svenska', {
      page1: async (p) => {
        const faults = await fitFaults(p);
        check(faults.length === 0, 'on a phone held sideways the 25 rows fit whole ' + faults.join('; '));
        await p.screenshot({path: path.join(artefacts, 'statement-page-phone.png')});
      },
    });
    const printed = await sv.evaluate(() =>
      Array.from(document.getElementById('paper').contentDocument.querySelectorAll('pre.page'), (p) => p.textContent));
    const spooled = fs.readFileSync(path.join(nativeSwedish.dir, 'printed.1'), 'utf8').replace(/\r/g, '').split('\f');
    while (spooled.length > 1 && spooled[spooled.length - 1].trim() === '') spooled.pop();
    check(printed.length > 1 && JSON.stringify(printed) === JSON.stringify(spooled),
      'the print dialogue\'s document is the spooler\'s text, ' + spooled.length + ' pages, one per form feed (page ' +
      printed.length + ')');
    const font = await sv.evaluate(() => getComputedStyle(
      document.getElementById('paper').contentDocument.querySelector('pre.page')).fontFamily);
    check(/mono/i.test(font), 'the paper is printed in a monospace font (' + font + ')');
    await sv.close();
  } finally {
    await browser.close();
    server.close();
  }
  console.log('screenshots: ' + ['menu.png', 'statement-page.png', 'statement-page-phone.png'].map((n) =>
    path.join(artefacts, n)).join(' '));
  process.exit(failureCount() ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
