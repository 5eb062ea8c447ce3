// The web page as an app in headless Chromium: offline from its service worker and installable,
// a new build taken whole or not at all; files kept in the browser across loads and tabs (the
// answers file's first free name, opened files, the list of stored files, the restore of the
// samples, a browser that keeps nothing); what it costs while nobody types and how fast a key
// reaches the screen; loading with its progress and its failures (no WebAssembly, a file that
// does not load, a fault of the program); the leave-page question; the end of the program, with
// the keyboard given back and the start again; the page's own print and the printed document's
// pages.
//
// Usage: node app_test.js WEB_BUILD NATIVE_BUILD (whose ratko-seal seals the test's reference file)
// Exits 77 (skipped) when the browser, puppeteer-core or the web build is missing.
'use strict';

const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {PATIENCE, requireBrowser, check, failureCount, scratchDir, serve, launch, pressKeys, waitForKeyRead, openPage,
  pageAddress, screenText} = require('./page_driver');

const [webBuild, nativeBuild] = process.argv.slice(2).map((p) => path.resolve(p));
const {puppeteer, chromium} = requireBrowser(webBuild);

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The main thread's task time over 10 s while the program waits for a key, and how often the
// program looked at the key queue meanwhile (a wait on the key event's promise looks never).
async function idleCost(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await page.evaluate(() => {
    window.queueLooks = 0;
    const page = window.Module.ratkoPage, take = page.takeKeyEvent;
    page.takeKeyEvent = function () { window.queueLooks++; return take.apply(this, arguments); };
  });
  const before = await taskTime();
  await pause(10000);
  const seconds = (await taskTime()) - before;
  const looks = await page.evaluate(() => window.queueLooks);
  await cdp.detach();
  return {seconds, looks};
}

// Median time from a key's keydown to the screen's change in the DOM, over a run of keys.
async function keyToScreen(page, keys) {
  await page.evaluate(() => {
    window.latencies = [];
    let pressed = null;
    document.addEventListener('keydown', (e) => { pressed = e.timeStamp; }, true);
    new MutationObserver(() => {
      if (pressed !== null) window.latencies.push(performance.now() - pressed);
      pressed = null;
    }).observe(document.getElementById('screen'), {subtree: true, childList: true, attributes: true, characterData: true});
  });
  await pressKeys(page, keys);
  const times = (await page.evaluate(() => window.latencies)).sort((a, b) => a - b);
  return times.length ? times[Math.floor(times.length / 2)] : NaN;
}

const START = ['1', '1', 'Enter'];  // Finnish, module T1, the load report: the main menu

// A tab that is not yet loaded, recording every text of the status line; prepare runs first in
// the new document. With fresh, in a browsing context of its own: no service worker yet, no
// stored files.
async function newTab(browser, prepare, fresh) {
  const page = await (fresh ? await browser.createBrowserContext() : browser).newPage();
  await page.setViewport({width: 1000, height: 640});
  await page.evaluateOnNewDocument((prepare) => {
    if (prepare) (0, eval)('(' + prepare + ')()');
    window.statusTexts = [];
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status');
      new MutationObserver(() => window.statusTexts.push(status.textContent))
        .observe(status, {childList: true, subtree: true, characterData: true});
    });
  }, prepare ? prepare.toString() : null);
  return page;
}

// ---- files kept in the browser ----

// An official reference file of four claims of the sample bank, sealed by ratko-seal.
function officialReference() {
  const dir = scratchDir('reference');
  const plain = path.join(dir, 'plain'), sealed = path.join(dir, 'virallinen.ref');
  fs.writeFileSync(plain, 'VIRALLINEN 1\r\nT1.TXT ratko-näytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n');
  execFileSync(path.join(nativeBuild, 'ratko-seal'), ['--from-utf8', plain, sealed]);
  return sealed;
}

async function openFromDisk(page, file) {
  const input = await page.$('#open');
  await input.uploadFile(file);
  await page.waitForFunction((name) => document.getElementById('status').textContent.includes(name),
    {timeout: PATIENCE, polling: 50}, path.basename(file)).catch(async () => {
    throw new Error('opening ' + file + ': ' + (await page.evaluate(() => document.getElementById('status').textContent)));
  });
}

// The keys of an official exam from the reference file up to its last page, for the examinee.
function officialExam(examinee) {
  return ['t', 'l', {text: 'virallinen.ref'}, 'Enter', 'k', 'Enter', {text: 'Espoo'}, 'Enter', 'k',
    {text: 'Valvoja V'}, 'Enter', 'k', {text: examinee}, 'Enter', 'k', '+', '+', '-'];
}

// F10 ends the exam; returns the answers file's name as the screen says it, back at the menu.
async function endExam(page) {
  await pressKeys(page, ['F10']);
  const shown = (await screenText(page)).match(/Tentin vastaukset ovat nyt tiedostossa (E\d{6}\.\d{3})/);
  await pressKeys(page, ['Enter']);
  return shown ? shown[1] : null;
}

// The files in the page's store: name -> text (one byte a character).
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('ratko');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('files')) return resolve({});
      const all = db.transaction('files').objectStore('files').getAll();
      all.onsuccess = () => {
        const files = {};
        for (const r of all.result) files[r.dir + '/' + r.name] = Array.from(r.bytes, (b) => String.fromCharCode(b)).join('');
        db.close();
        resolve(files);
      };
    };
  }));
}

function listedNames(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#stored tr'), (row) => row.dataset.name));
}

// Esc (or Enter at a load report) until the main menu shows.
async function backToMenu(page) {
  for (let i = 0; i < 12; i++) {
    const kind = await page.evaluate(() => window.ratko.moment && window.ratko.moment.kind);
    if (kind === 'menu') return;
    await pressKeys(page, [kind === 'load' ? 'Enter' : 'Esc']);
  }
  throw new Error('the main menu did not come back');
}

async function reload(page) {
  await page.reload();
  await waitForKeyRead(page);
}

// Each answers file holds its own examinee, under the name the screen gave.
function holdsExaminees(files, named) {
  return named.every(([name, examinee]) => name && (files['/user/' + name] || '').includes('Tutkittavan nimi: ' + examinee));
}

async function keeping(browser, server) {
  const page = await openPage(browser, server, scratchDir('downloads'));
  await pressKeys(page, START);
  await openFromDisk(page, officialReference());
  // Two official exams in two loads of the page.
  await pressKeys(page, officialExam('Eka Ensimmäinen'));
  const first = await endExam(page);
  await reload(page);
  await pressKeys(page, START);
  await pressKeys(page, officialExam('Toka Toinen'));
  const second = await endExam(page);
  let files = await storedFiles(page);
  check(first !== null && second !== null && first !== second &&
    holdsExaminees(files, [[first, 'Eka Ensimm\x84inen'], [second, 'Toka Toinen']]),
    'two official exams in two loads of the page get two answers files (' + first + ', ' + second + '), each ' +
    'stored under the name on the screen with its own examinee; the reference file opened before the reload was found after it');
  const listed = await listedNames(page);
  check(listed.includes(first) && listed.includes(second) && listed.includes('virallinen.ref'),
    'the list of stored files holds the answers files and the opened file (' + listed.join(', ') + ')');

  // Two tabs that end their exams at the same moment: both loaded before either wrote.
  const tabs = [page, await openPage(browser, server, scratchDir('downloads'))];
  await pressKeys(tabs[1], START);
  const examinees = ['Kolmas Kolmonen', 'Neljäs Nelonen'];
  for (let i = 0; i < 2; i++) await pressKeys(tabs[i], officialExam(examinees[i]));
  const names = await Promise.all(tabs.map((tab) => endExam(tab)));
  files = await storedFiles(page);
  check(names.every((n) => n && ![first, second].includes(n)) && names[0] !== names[1] &&
    holdsExaminees(files, [[names[0], 'Kolmas Kolmonen'], [names[1], 'Nelj\x84s Nelonen']]),
    'two tabs ending official exams at once get two names (' + names.join(', ') + '), each stored with its own examinee');
  await tabs[1].close();
  await page.bringToFront();

  // The practice history is kept too, and not offered as a download.
  await pressKeys(page, ['j', '+', 'Enter', '+', 'Enter', '-', 'Enter', 'Esc']);
  const offered = await page.evaluate(() => window.ratko.offered);
  await reload(page);
  const history = (await storedFiles(page))['/userdata/ratko/history.txt'];
  check(history !== undefined && (await page.evaluate(() => FS.readdir('/userdata/ratko').includes('history.txt'))) &&
    !offered.includes('history.txt'),
    'the practice history is kept across a reload, and not offered as a download');
  await pressKeys(page, START);
  // The progress page of the new load counts the claims of the first group answered before it.
  await pressKeys(page, ['h']);
  const kept = (history || '').split('\n').map((l) => l.split('\t'))
    .filter((f) => f[0] === 'claim' && f[1].startsWith('T1.TXT ') && f[2].startsWith('01'));
  const group = (await screenText(page)).split('\n').find((row) => row.startsWith('Ohmin laki'));
  const [seen, right] = group ? group.trim().split(/\s+/).slice(-3) : [];
  check(kept.length > 0 && seen && seen.split('/')[0] === String(kept.length) && right === String(kept.filter((f) => f[5] === 'R').length),
    'after a reload the progress page (H) counts the claims answered before it (' + (group || 'no group row') + ')');
  await pressKeys(page, ['Esc']);
  // A history that cannot be read is set aside in the store as in the program's folder: the next
  // load neither finds it again nor loses it.
  const historyFile = '/userdata/ratko/history.txt';
  await page.evaluate((file) => { FS.writeFile(file, 'vioittunut\n'); return ratkoStore.storeFile(file, file, false); },
    historyFile);
  await pressKeys(page, ['h']);
  const told = (await screenText(page)).split('\n')[1].trim();
  // The message, the word that there is no history, then the random browsing left.
  await pressKeys(page, ['Enter', 'Enter', 'Esc']);
  await reload(page);
  const aside = await storedFiles(page);
  check(told === historyFile + '.1' && aside[historyFile + '.1'] === 'vioittunut\n' && !(historyFile in aside) &&
    !(await page.evaluate(() => FS.readdir('/userdata/ratko').includes('history.txt'))),
    'a history that cannot be read is set aside in the browser\'s store too (' + told + '), and not found again after a reload');
  await pressKeys(page, START);

  // The overwrite question sees a file of an earlier load; a file removed from the list is gone.
  const paper = ['k', 'a', {text: 'ID'}, 'Enter', 't', {text: 'paperi.txt'}, 'Enter'];
  await pressKeys(page, paper.concat(['e', 'e', 'e', 'Enter']));
  await reload(page);
  await pressKeys(page, START.concat(paper));
  const asked = await screenText(page);
  check(asked.includes('Tiedosto löytyy ennestään.') && asked.includes('Kirjoitanko päälle? K/E'),
    'the overwrite question sees the file that an earlier load wrote');
  await backToMenu(page);
  await page.$eval('#stored', (d) => { d.open = true; });
  await page.evaluate(() => {
    const row = Array.from(document.querySelectorAll('#stored tr')).find((r) => r.dataset.name === 'paperi.txt');
    row.querySelectorAll('button')[1].click();
  });
  await page.waitForFunction(() => !document.querySelector('#stored tr[data-name="paperi.txt"]'), {timeout: PATIENCE, polling: 50});
  await reload(page);
  const gone = !('/user/paperi.txt' in (await storedFiles(page))) && !(await listedNames(page)).includes('paperi.txt') &&
    !(await page.evaluate(() => FS.readdir('/user').includes('paperi.txt')));
  check(gone, 'a file removed from the list is gone from the store and from the program\'s directory after a reload');

  // A guidance text opened under its sample's name replaces the sample until it is restored.
  const sample = await page.evaluate(() => Array.from(FS.readFile('/ratko/TOPAS')));
  const own = path.join(scratchDir('guidance'), 'topas');
  fs.writeFileSync(own, 'Oma opastus\r\n');
  await pressKeys(page, START);
  await openFromDisk(page, own);
  await reload(page);
  const replaced = await page.evaluate(() => String.fromCharCode(...FS.readFile('/ratko/TOPAS')));
  await page.$eval('#stored', (d) => { d.open = true; });
  await page.click('#stored .restore');
  await reload(page);
  const restored = await page.evaluate(() => Array.from(FS.readFile('/ratko/TOPAS')));
  check(replaced === 'Oma opastus\r\n' && JSON.stringify(restored) === JSON.stringify(sample) &&
    !('/ratko/TOPAS' in (await storedFiles(page))),
    'an opened TOPAS replaces the sample after a reload, and the restore of the samples brings the sample back');
  await page.close();

  // A browser that keeps nothing: the page says so and the program goes on in memory.
  const denied = await newTab(browser, () => {
    IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission', 'SecurityError'); };
  });
  await denied.goto(pageAddress(server));
  await waitForKeyRead(denied);
  await pressKeys(denied, START.concat(paper, ['e', 'e', 'e', 'Enter']));
  const note = await denied.evaluate(() => document.getElementById('store-note').textContent);
  const offeredInMemory = await denied.evaluate(() => window.ratko.offered);
  check(/eivät säily/.test(note) && /finns inte kvar/.test(note) && offeredInMemory.includes('paperi.txt') &&
    (await listedNames(denied)).includes('paperi.txt'),
    'where the browser keeps nothing, the page says so in both languages and the program goes on in memory: ' + note);
  await denied.close();

  // A store that is full (a quota of 1000 bytes for an origin of its own): the same.
  const small = await serve(webBuild);
  const full = await newTab(browser);
  const cdp = await full.createCDPSession();
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: pageAddress(small).replace(/\/$/, ''), quotaSize: 1000});
  await full.goto(pageAddress(small));
  await waitForKeyRead(full);
  await pressKeys(full, START.concat(paper, ['e', 'e', 'e', 'Enter']));
  const fullNote = await full.evaluate(() => document.getElementById('store-note').textContent);
  check(/tallennustila on täynnä: paperi\.txt/.test(fullNote) && /lagringsutrymme är fullt: paperi\.txt/.test(fullNote) &&
    (await full.evaluate(() => window.ratko.offered)).includes('paperi.txt'),
    'where the browser\'s store is full, the page says so in both languages and the file is still offered: ' + fullNote);
  await full.close();
  await small.stop();
}

async function loading(browser, server) {
  // Over a slow line the status line counts the load up in both languages.
  const slow = await newTab(browser, null, true);
  const cdp = await slow.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 20,
    downloadThroughput: 1000 * 1000 / 8, uploadThroughput: 1000 * 1000 / 8});
  await slow.goto(pageAddress(server));
  await waitForKeyRead(slow);
  const texts = await slow.evaluate(() => window.statusTexts);
  const figures = texts.filter((t) => /^Ladataan… \d+ % \/ Laddar… \d+ %$/.test(t));
  check(figures.length >= 3 && new Set(figures).size >= 3, 'while the program loads, its progress is a figure in ' +
    'both languages (' + figures.slice(0, 4).join(', ') + ' ...)');
  const inactive = await newTab(browser, null, true);
  await inactive.goto(pageAddress(server), {waitUntil: 'domcontentloaded'});
  const before = await inactive.evaluate(() => Array.from(document.querySelectorAll('#keys button, #open'), (b) => b.disabled));
  await waitForKeyRead(inactive);
  const after = await inactive.evaluate(() => Array.from(document.querySelectorAll('#keys button, #open'), (b) => b.disabled));
  check(before.every((d) => d) && after.every((d) => !d), 'the key row is inactive until the program runs');
  await slow.browserContext().close();
  await inactive.browserContext().close();
  const noScript = await newTab(browser, null, true);
  await noScript.setJavaScriptEnabled(false);
  await noScript.goto(pageAddress(server));
  const shown = await noScript.evaluate(() => document.body.innerText);
  check(/ratko tarvitsee JavaScriptin/.test(shown) && /ratko behöver JavaScript/.test(shown),
    'without JavaScript the page says in both languages what it needs');
  await noScript.browserContext().close();

  // Failures: each says so in both languages, with what to do, and offers to load again.
  const failures = [
    {what: 'without WebAssembly', prepare: () => { delete window.WebAssembly; },
      finnish: /selaimella.*WebAssembly|WebAssembly.*selaimen/, swedish: /webbläsare.*WebAssembly|WebAssembly.*webbläsare/},
    {what: 'when ratko.data fails to load', refuse: '/ratko.data',
      finnish: /Tiedostoa ratko\.data ei saatu ladattua.*lataa sivu uudelleen/, swedish: /Filen ratko\.data kunde inte laddas.*ladda om/},
    {what: 'when ratko.js fails to load', refuse: '/ratko.js',
      finnish: /Tiedostoa ratko\.js ei saatu ladattua/, swedish: /Filen ratko\.js kunde inte laddas/},
  ];
  for (const failure of failures) {
    server.refuse = failure.refuse ? (name) => name === failure.refuse : null;
    const page = await newTab(browser, failure.prepare, true);
    await page.goto(pageAddress(server));
    // The message is in both languages, "suomeksi / på svenska", once the page has given up.
    await page.waitForFunction(() => /\/.*\//.test(document.getElementById('status').textContent),
      {timeout: PATIENCE, polling: 50}).catch(() => {});
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    const again = await page.evaluate(() => document.activeElement && document.activeElement.id);
    check(failure.finnish.test(status) && failure.swedish.test(status) && again === 'again',
      'the page says so ' + failure.what + ', in both languages, and offers to load again: ' + status);
    await page.browserContext().close();
  }
  server.refuse = null;
}

// Whether leaving the page now brings the browser's leave-page question (which is declined), and
// whether the page was left: loaded again, or kept with its document once the question was declined
// (a mark set in the document before is still there).
async function leaveAsks(page) {
  await page.evaluate(() => { window.leaveMark = true; });
  let declined;
  const question = new Promise((resolve) => { declined = resolve; });
  const onDialog = async (dialog) => {
    const asked = dialog.type() === 'beforeunload';
    await dialog.dismiss();
    declined(asked);
  };
  page.on('dialog', onDialog);
  const left = page.waitForNavigation({timeout: PATIENCE}).then(() => 'left', () => 'stayed');
  await page.evaluate(() => { setTimeout(() => location.reload(), 0); });
  const first = await Promise.race([left, question.then((asked) => (asked ? 'asked' : 'another dialog'))]);
  page.off('dialog', onDialog);
  if (first !== 'asked') return {asked: false, reloaded: first === 'left'};
  const kept = await page.evaluate(() => window.leaveMark === true).catch(() => false);
  return {asked: true, reloaded: !kept};
}

async function leaving(browser, server) {
  const page = await openPage(browser, server, scratchDir('downloads'));
  await pressKeys(page, START.concat(['t', 'a']));
  const inExam = await screenText(page);
  const midExam = await leaveAsks(page);
  check(midExam.asked && !midExam.reloaded && (await screenText(page)) === inExam,
    'reloading in the middle of an exam brings the leave-page question, and declining it keeps the exam');
  await pressKeys(page, ['Esc']);
  await page.waitForFunction(() => document.getElementById('screen').textContent.includes('PÄÄVALIKKO') &&
    window.ratko.waitingForKey, {timeout: PATIENCE});
  const atMenu = await leaveAsks(page);
  check(!atMenu.asked && atMenu.reloaded, 'at the main menu the page is left without a question');
  await page.close();
}

async function ending(browser, server) {
  const page = await openPage(browser, server, scratchDir('downloads'));
  await page.evaluate(() => {
    window.keysKeptFromTheBrowser = [];
    window.addEventListener('keydown', (e) => { if (e.defaultPrevented) window.keysKeptFromTheBrowser.push(e.key); });
  });
  await pressKeys(page, START);
  const kept = path.join(scratchDir('kept'), 'pidetty.ref');
  fs.writeFileSync(kept, 'kept\r\n');
  await openFromDisk(page, kept);
  await page.keyboard.press('x');
  await page.waitForFunction(() => window.ratko.ended === 0, {timeout: PATIENCE});
  const focus = () => page.evaluate(() => document.activeElement && document.activeElement.id);
  const onRestart = await focus();
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const away = await focus();
  await page.keyboard.press('Tab');
  const back = await focus();
  const keptKeys = await page.evaluate(() => window.keysKeptFromTheBrowser);
  check(onRestart === 'again' && away !== 'again' && back === 'again' && !keptKeys.includes('Tab'),
    'after X the keyboard is the browser\'s again and Tab reaches the start-again button (focus ' +
    [onRestart, away, back].join(' → ') + ', kept from the browser: ' + keptKeys.join(' ') + ')');
  const restarted = page.waitForNavigation();
  await page.keyboard.press('Enter');
  await restarted;
  await waitForKeyRead(page);
  check((await screenText(page)).includes('Valitse kieli ... Välj språk') &&
    (await page.evaluate(() => FS.readdir('/user').includes('pidetty.ref'))) && (await listedNames(page)).includes('pidetty.ref'),
    'Enter on the start-again button starts the program again, with the file opened before');

  // A fault of the program (here the beep throws) stops it with a message and the same offer.
  page.removeAllListeners('pageerror');
  await pressKeys(page, START);
  await page.evaluate(() => { window.Module.ratkoPage.beep = () => { throw new Error('speaker broke'); }; });
  await page.keyboard.press('q');
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'again', {timeout: PATIENCE});
  const status = await page.evaluate(() => document.getElementById('status').textContent);
  check(/ratko pysähtyi virheeseen \(.*speaker broke.*\).*\/ ratko stannade/.test(status),
    'a fault of the program stops it with a message in both languages and the offer to start again: ' + status);
  await page.close();

  // A fatal end (an unofficial T1.TXT opened in the sample's place): the end is said with its
  // code, and with the samples restored from the list the program starts again to its menu.
  const fatal = await newTab(browser, null, true);
  await fatal.goto(pageAddress(server));
  await waitForKeyRead(fatal);
  const broken = path.join(scratchDir('broken'), 't1.txt');
  fs.writeFileSync(broken, 'T\n01001 % s\n');
  await openFromDisk(fatal, broken);
  await fatal.keyboard.press('1');
  await waitForKeyRead(fatal);
  await fatal.keyboard.press('1');
  await fatal.waitForFunction(() => window.ratko.ended === 3, {timeout: PATIENCE, polling: 50});
  const said = await fatal.evaluate(() => document.getElementById('status').textContent);
  const onAgain = await fatal.evaluate(() => document.activeElement.id);
  await fatal.$eval('#stored', (d) => { d.open = true; });
  await fatal.click('#stored .restore');
  await fatal.waitForFunction(() => !document.querySelector('#stored tr'), {timeout: PATIENCE, polling: 50});
  const again = fatal.waitForNavigation();
  await fatal.click('#again');
  await again;
  await waitForKeyRead(fatal);
  await pressKeys(fatal, START);
  check(/koodi 3\)\. Jos syy on oma tiedostosi näytteen tilalla, palauta näytepankit/.test(said) &&
    /kod 3\)\. Om orsaken är din egen fil i provets ställe, återställ provbankerna/.test(said) && onAgain === 'again' &&
    (await screenText(fatal)).includes('PÄÄVALIKKO'),
    'a fatal end with a file of the user\'s in a sample\'s place says so in both languages; with the samples ' +
    'restored the program starts again: ' + said);
  await fatal.browserContext().close();
}

// A page's text as lines of words: the layout of a PDF's text keeps the lines but not every space.
function words(page) {
  return page.split('\n').map((line) => line.trim().split(/\s+/).join(' ')).filter((line) => line !== '').join('\n');
}

// The text of each page of a PDF.
function pdfPages(file) {
  const pages = execFileSync('pdftotext', ['-layout', file, '-']).toString().split('\f').map(words);
  if (pages.length > 1 && pages[pages.length - 1] === '') pages.pop();
  return pages;
}

async function printing(browser, server) {
  const dir = scratchDir('print');
  const page = await openPage(browser, server, scratchDir('downloads'));
  await pressKeys(page, START);
  // The page's own print: the screen as text, with the word on printing documents.
  await page.pdf({path: path.join(dir, 'screen.pdf'), format: 'A4'});
  const screen = pdfPages(path.join(dir, 'screen.pdf')).join('\n');
  check(/PÄÄVALIKKO/.test(screen) && /X\s+Lopeta/.test(screen) && /Kirjoittimelle\s+vai\s+Tiedostoksi\?/.test(screen) &&
    /På\s+Skrivaren\s+eller\s+till\s+Fil\?/.test(screen), 'the page\'s own print holds the screen\'s text and says how a ' +
    'document is printed');

  // A paper whose identification (at the head of every page) is in capitals with marks.
  await pressKeys(page, ['k', 'a', {text: 'ÅÄÖ Åland'}, 'Enter', 'k']);
  const document = await page.evaluate(() => {
    const paper = document.getElementById('paper').contentDocument;
    return {html: paper.documentElement.outerHTML,
      pages: Array.from(paper.querySelectorAll('pre.page'), (p) => p.textContent)};
  });
  const expected = document.pages.map(words);
  const paper = await browser.newPage();
  await paper.setContent(document.html);
  for (const format of ['A4', 'Letter']) {
    const file = path.join(dir, 'paper-' + format + '.pdf');
    await paper.pdf({path: file, format});
    const printed = pdfPages(file);
    const wrong = printed.findIndex((p, i) => p !== expected[i]);
    check(expected.length > 1 && expected[0].includes('ÅÄÖ Åland') && printed.length === expected.length && wrong < 0,
      'on ' + format + ' every glyph of the paper stays on its own printed page (' + expected.length + ' pages' +
      (wrong >= 0 ? '; printed page ' + (wrong + 1) + ' ends: ' + JSON.stringify(printed[wrong].slice(-60)) : '') + ')');
  }
  await paper.close();
  await page.close();
}

// After one visit the page is kept: installable, and loaded by its service worker with the server
// gone. Last, since it stops the server.
async function offline(browser, server) {
  const page = await openPage(browser, server, scratchDir('downloads'));
  // The worker has fetched and checked every file once it is activated.
  const active = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.state === 'activated' ?
    'activated' : new Promise((resolve) => r.active.addEventListener('statechange', () => resolve(r.active.state)))));
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  const installable = await cdp.send('Page.getInstallabilityErrors');
  const errors = manifest.errors.map((e) => e.message).concat(installable.installabilityErrors.map((e) => e.errorId));
  check(errors.length === 0, 'the page has a web app manifest with its icons and can be installed ' + errors.join('; '));
  await page.close();
  const address = pageAddress(server);
  await server.stop();
  const away = await newTab(browser);
  await away.goto(address);
  await waitForKeyRead(away);
  await pressKeys(away, START);
  check(active === 'activated' && (await screenText(away)).includes('PÄÄVALIKKO'),
    'with the server stopped a new tab loads the page from its service worker and reaches the main menu');
  await away.close();
}

// A new build on the server: one copied only in part is not taken, a complete one is fetched
// whole, the open tab keeps the old build's files, and the next tab after it runs the new build.
async function updating(browser) {
  const dir = scratchDir('host');
  const worker = fs.readFileSync(path.join(webBuild, 'service_worker.js'), 'utf8');
  const listed = JSON.parse(worker.match(/var FILES = (\[[^;]*\]);/)[1]);
  for (const [name] of listed) fs.copyFileSync(path.join(webBuild, name), path.join(dir, name));
  fs.writeFileSync(path.join(dir, 'service_worker.js'), worker);
  const host = await serve(dir);
  const context = await browser.createBrowserContext();
  const open = async () => {
    const tab = await context.newPage();
    await tab.goto(pageAddress(host));
    await waitForKeyRead(tab);
    await tab.evaluate(() => navigator.serviceWorker.ready);
    return tab;
  };
  const build = (tab) => tab.evaluate(() => window.ratkoBuildMark || 1);
  // Asks for the worker on the server; resolves once a new one is waiting or has failed.
  const update = (tab) => tab.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update().then(() =>
    new Promise((resolve) => {
      const settled = () => { if (!r.installing) resolve(r.waiting ? 'waiting' : 'none'); else setTimeout(settled, 50); };
      settled();
    }), () => 'failed')));

  const digest = (text) => require('crypto').createHash('sha256').update(text).digest('hex');
  const oldPage = fs.readFileSync(path.join(dir, 'page.js'), 'utf8');
  const newPage = oldPage + '\nwindow.ratkoBuildMark = 2;\n';
  const newWorker = worker.replace(digest(oldPage), digest(newPage))
    .replace(/var CACHE = 'ratko-[0-9a-f]+';/, "var CACHE = 'ratko-" + digest(newPage).slice(0, 16) + "';");

  let tab = await open();
  // The new worker while the old page.js is still on the server.
  fs.writeFileSync(path.join(dir, 'service_worker.js'), newWorker);
  const partly = await update(tab);
  await tab.close();
  tab = await open();
  const afterPartly = await build(tab);
  // The whole new build.
  fs.writeFileSync(path.join(dir, 'page.js'), newPage);
  const whole = await update(tab);
  const servedToOldTab = await tab.evaluate(() => fetch('page.js').then((r) => r.text()));
  await tab.close();
  let afterWhole = 1;
  for (let tries = 0; tries < 20 && afterWhole !== 2; tries++) {
    tab = await open();
    afterWhole = await build(tab);
    if (afterWhole !== 2) await tab.close();
  }
  const caches = await tab.evaluate(() => caches.keys());
  check(partly !== 'waiting' && afterPartly === 1 && whole === 'waiting' && !servedToOldTab.includes('ratkoBuildMark') &&
    afterWhole === 2 && caches.filter((c) => c.startsWith('ratko-')).length === 1,
    'a new build copied in part is not taken (' + partly + ', build ' + afterPartly + '); a whole one waits (' + whole +
    ') while the open tab keeps the old files, then runs alone in the next tab (build ' + afterWhole + ', caches ' +
    caches.join(' ') + ')');
  await context.close();
  await host.stop();
}

async function idling(browser, server) {
  const page = await openPage(browser, server, scratchDir('downloads'));
  await pressKeys(page, START);
  const atMenu = await idleCost(page);
  await pressKeys(page, ['t', 'a']);
  const atPage = await idleCost(page);
  console.log('idle task time: ' + atMenu.seconds.toFixed(3) + ' s per 10 s at the menu, ' +
    atPage.seconds.toFixed(3) + ' s per 10 s on a statement page');
  check(atMenu.looks === 0 && atPage.looks === 0, 'while nobody types the program does not look at the key queue ' +
    '(looks in 10 s: ' + atMenu.looks + ' at the menu, ' + atPage.looks + ' on a statement page)');
  const median = await keyToScreen(page, ['Tab', 'Tab', '+', 'BTab', '-', 'Tab', 'Tab', '+', 'BTab', 'BTab', '-', 'Tab']);
  console.log('key-to-screen latency: median ' + median.toFixed(1) + ' ms');
  await page.close();
}

async function main() {
  const server = await serve(webBuild);
  const browser = await launch(puppeteer, chromium, scratchDir('chromium'));
  try {
    const only = process.env.RATKO_APP_TEST;  // one part by its name, when working on it
    for (const part of [keeping, loading, leaving, ending, printing, updating, idling, offline]) {
      if (only && only !== part.name) continue;
      try {
        await part(browser, server);
      } catch (e) {
        check(false, part.name + ': ' + e.message);
      }
    }
  } finally {
    await browser.close();
    if (server.listening) await server.stop();
  }
  process.exit(failureCount() ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
