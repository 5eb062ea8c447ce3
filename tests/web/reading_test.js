// The page for every hand and every eye, in headless Chromium: a phone held upright runs a drawn
// exam to its results through the reading view alone, with taps; phones loaded either way and
// turned keep everything in sight, also with their keyboard up; zoom makes the text larger; a
// phone keyboard's composed words, Backspace and Enter reach the prompts once; a screen reader
// finds the current claim with its mark and hears a mark typed; axe-core finds nothing serious in
// either view and language. Screenshots of the reading view upright stay in ARTEFACT_DIR.
//
// Usage: node reading_test.js WEB_BUILD ARTEFACT_DIR
// Exits 77 (skipped) when the browser, puppeteer-core, axe-core or the web build is missing.
'use strict';

const fs = require('fs');
const path = require('path');
const {requireBrowser, check, failureCount, scratchDir, serve, launch, pressKeys, waitForKeyRead, openPage,
  screenText, SKIP} = require('./page_driver');

const [webBuild, artefacts] = process.argv.slice(2).map((p) => path.resolve(p));
const {puppeteer, chromium} = requireBrowser(webBuild);
const AXE = path.join(__dirname, 'node_modules', 'axe-core', 'axe.min.js');
if (!fs.existsSync(AXE)) {
  console.log('skipped: needs axe-core in tests/web/node_modules (npm ci --prefix tests/web)');
  process.exit(SKIP);
}

const UPRIGHT = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const SIDEWAYS = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const DESKTOP = {width: 1000, height: 640};

// A page in a browser context of its own, so that a view chosen in one case is not kept for the next.
async function freshPage(browser, server, viewport) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, server, scratchDir('downloads'), viewport);
  await page.bringToFront();
  page.closeContext = () => context.close();
  return page;
}

function reading(page) {
  return page.evaluate(() => document.body.classList.contains('reading'));
}

function moment(page) {
  return page.evaluate(() => window.ratko.moment);
}

// Taps an element of the reading view and waits for the program to ask for its next key.
async function tap(page, selector, what) {
  const found = await page.$(selector);
  if (!check(found !== null, 'the reading view offers ' + what)) throw new Error('no ' + selector);
  await found.tap();
  await waitForKeyRead(page);
}

// What lies outside the window or needs a horizontal scroll, and the font and touch sizes of the
// reading view that are too small.
function layoutFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    const doc = document.documentElement;
    if (doc.scrollWidth > innerWidth) faults.push('page ' + doc.scrollWidth + ' px wide in a window of ' + innerWidth);
    for (const e of document.querySelectorAll('#ratko > *, #reading-ask button, #reading-input')) {
      const r = e.getBoundingClientRect();
      // The keyboard's hidden field and the live region are out of sight on purpose.
      if ((!r.width && !r.height) || e.id === 'typing' || e.classList.contains('visually-hidden')) continue;
      if (r.left < -0.5 || r.right > innerWidth + 0.5) faults.push((e.id || e.className) + ' from x ' + r.left + ' to ' + r.right);
    }
    if (document.body.classList.contains('reading')) {
      const ask = document.getElementById('reading-ask').getBoundingClientRect();
      if (ask.bottom > innerHeight + 0.5 || ask.top < 0) faults.push('the keys of the moment at ' + ask.top + '..' + ask.bottom);
      for (const b of document.querySelectorAll('#reading-ask button, .mark, .choice')) {
        const r = b.getBoundingClientRect();
        if (r.width && (r.width < 44 || r.height < 44)) faults.push('button ' + b.textContent + ' ' + r.width + 'x' + r.height);
      }
      for (const t of document.querySelectorAll('#reading p, #reading dt, .choice, #reading-ask .question')) {
        const size = parseFloat(getComputedStyle(t).fontSize);
        if (size < 16) faults.push(t.textContent.slice(0, 20) + ' at ' + size + ' px');
      }
    } else {
      const screen = document.getElementById('screen').getBoundingClientRect();
      const keys = document.getElementById('keys').getBoundingClientRect();
      if (screen.bottom > innerHeight || keys.bottom > innerHeight) faults.push('screen to ' + screen.bottom + ', keys to ' + keys.bottom);
    }
    return faults.slice(0, 4);
  });
}

// The marks in the answer boxes of the 80 x 25 screen, top to bottom.
async function screenMarks(page) {
  return (await screenText(page)).split('\n').map((row) => row.match(/^│ (.) │/)).filter(Boolean).map((m) => m[1]);
}

// A drawn exam on a phone held upright, by taps in the reading view only: marks on claims before
// and after the current one, every page, F10, the results, the review of one wrong claim.
async function uprightExam(browser, server) {
  const page = await freshPage(browser, server, UPRIGHT);
  check(await reading(page), 'a phone held upright opens the reading view');
  let faults = await layoutFaults(page);
  check(faults.length === 0, 'upright, a fresh load has everything in the window and no horizontal scroll ' + faults.join('; '));
  await tap(page, '.choice[data-key="1"]', 'the language as a button');
  await tap(page, '.choice[data-key="1"]', 'the module as a button');
  await tap(page, '#reading-ask button[data-key="Enter"]', 'Enter after the load report');
  check((await moment(page)).kind === 'menu', 'the menu follows');
  await tap(page, '.choice[data-key="T"]', 'the menu\'s T as a button');
  await tap(page, '.answer[data-key="A"]', 'the answer A of the exam question');
  let pages = 0, typed = [];
  for (;;) {
    const m = await moment(page);
    if (m.kind !== 'page') break;
    pages++;
    const claims = await page.$$eval('.claim', (cards) => cards.length);
    // Last claim first (the cursor walks forward), then the first (it walks back).
    const plan = [[claims - 1, pages % 2 ? '+' : '-'], [0, '-']];
    if (claims > 2) plan.push([1, '?']);
    for (const [index, mark] of plan) {
      await tap(page, '.claim[data-number="' + (index + 1) + '"] .mark[data-mark="' + mark + '"]', 'mark ' + mark + ' on a claim');
    }
    const shown = await page.$$eval('.claim', (cards) => cards.map((c) =>
      c.querySelector('.mark[aria-pressed="true"]').dataset.mark));
    const marks = (await moment(page)).items.filter((i) => i.kind === 'claim').map((i) => i.mark);
    const boxes = await screenMarks(page);
    if (pages === 1) {
      check(JSON.stringify(shown) === JSON.stringify(marks) && JSON.stringify(boxes) === JSON.stringify(marks),
        'the marks tapped are the program\'s, in its answer boxes too (' + shown.join('') + ', ' + boxes.join('') + ')');
      faults = await layoutFaults(page);
      check(faults.length === 0, 'upright, a statement page reads and taps at its size ' + faults.join('; '));
      await page.evaluate(() => { document.getElementById('reading').scrollTop = 0; });
      await page.screenshot({path: path.join(artefacts, 'reading-statement-page.png')});
    }
    typed = typed.concat(marks);
    const next = await page.$('#reading-ask button[data-key="PageDown"]');
    if (!next) break;
    await next.tap();
    await waitForKeyRead(page);
  }
  check(pages >= 2, 'the exam has ' + pages + ' pages, each answered by taps');
  await tap(page, '#reading-ask button[data-key="F10"]', 'F10 on the last page');
  const results = await moment(page);
  const count = results.items.find((i) => i.kind === 'text' && /Vastasit \d+ oikein 60:sta/.test(i.text));
  check(results.kind === 'results' && count !== undefined && typed.length === 60, 'the results of the ' + typed.length +
    ' claims answered come (' + (count ? count.text : JSON.stringify(results.items.slice(0, 3))) + ')');
  check((await page.$$eval('#reading dl.results dd', (d) => d.length)) === results.items.filter((i) => i.kind === 'result').length,
    'every group and the whole have their grade in the reading view');
  faults = await layoutFaults(page);
  check(faults.length === 0, 'upright, the results fit ' + faults.join('; '));
  await page.screenshot({path: path.join(artefacts, 'reading-results.png')});
  await tap(page, '#reading-ask button[data-key="Enter"]', 'Enter after the results');
  await tap(page, '.answer[data-key="K"]', 'the yes of the review question');
  const feedback = await moment(page);
  check(feedback.kind === 'feedback' && feedback.items.some((i) => i.kind === 'correct') &&
    (await page.$('.verdict')) !== null && (await page.$('.explanation')) !== null,
    'the review shows a wrong claim with the answer given, the correct one and why');
  await page.screenshot({path: path.join(artefacts, 'reading-feedback.png')});
  await tap(page, '#reading-ask button[data-key="Escape"]', 'Esc on the feedback page');
  check((await moment(page)).kind === 'menu', 'Esc leaves the review for the menu');
  await page.closeContext();
}

// Loaded upright and turned, loaded sideways and turned, and with the phone's keyboard taking
// half of the window: nothing outside it, no horizontal scroll, the keys of the moment in sight.
async function turning(browser, server) {
  for (const [first, second] of [[UPRIGHT, SIDEWAYS], [SIDEWAYS, UPRIGHT]]) {
    const page = await freshPage(browser, server, first);
    const name = first === UPRIGHT ? 'upright' : 'sideways';
    const other = first === UPRIGHT ? 'sideways' : 'upright';
    await pressKeys(page, ['1', '1', 'Enter']);
    let faults = await layoutFaults(page);
    check(faults.length === 0, 'loaded ' + name + ', the menu is whole in the window ' + faults.join('; '));
    check((await reading(page)) === (first === UPRIGHT), 'loaded ' + name + ', the ' +
      (first === UPRIGHT ? 'reading view' : '80 x 25 screen') + ' shows');
    await page.setViewport(second);
    await page.waitForFunction(() => true);
    await new Promise((r) => setTimeout(r, 200));
    faults = await layoutFaults(page);
    check(faults.length === 0, 'loaded ' + name + ' and turned ' + other + ', the menu is whole in the window ' + faults.join('; '));
    check((await reading(page)) === (second === UPRIGHT), 'turned ' + other + ', the view follows');
    // A prompt with the keyboard up: the window keeps a little more than half its height.
    await pressKeys(page, ['t', 'l']);
    await page.setViewport(Object.assign({}, second, {height: Math.round(second.height * 0.55)}));
    await new Promise((r) => setTimeout(r, 200));
    faults = await layoutFaults(page);
    check(faults.length === 0, other + ' with the keyboard up, the prompt and its keys are in sight ' + faults.join('; '));
    check((await reading(page)) === (second === UPRIGHT), other + ' with the keyboard up, the view stays');
    // The reading view chosen while the keyboard is up (which it keeps the page's controls under).
    if (!(await reading(page))) {
      await page.click('#view-switch');
      faults = await layoutFaults(page);
      check(faults.length === 0, other + ' with the keyboard up, in the reading view too ' + faults.join('; '));
    }
    await page.closeContext();
  }
}

// Presses Tab until the focused element is the one wanted (a few presses at most).
async function tabTo(page, wanted) {
  for (let i = 0; i < 20; i++) {
    if (await page.evaluate((f) => (0, eval)(f)(document.activeElement), wanted.toString())) return;
    await page.keyboard.press('Tab');
  }
  throw new Error('Tab did not reach ' + wanted.toString());
}

// The keyboard alone: F6 goes from the program to the page's controls, Tab walks them (the key
// row, the file picker, the view switch, the list of stored files), Enter uses them, F6 goes back.
async function keyboardOnly(browser, server) {
  const page = await freshPage(browser, server, DESKTOP);
  await pressKeys(page, ['1', '1', 'Enter', 'j']);
  await page.keyboard.press('F6');
  const walk = [];
  for (let i = 0; i < 16; i++) {
    walk.push(await page.evaluate(() => {
      const e = document.activeElement;
      return e.id || e.dataset.key || e.tagName.toLowerCase();
    }));
    await page.keyboard.press('Tab');
  }
  check(walk[0] === 'Escape' && ['PageDown', 'open', 'view-switch', 'summary'].every((c) => walk.includes(c)),
    'F6 and Tab reach the key row, the file picker, the view switch and the stored files (' + walk.join(' ') + ')');
  const onPage = (await moment(page)).items.find((i) => i.kind === 'heading').text;
  // Past the last control the focus has left the page's controls: F6 comes back to them.
  await page.keyboard.press('F6');
  await tabTo(page, (e) => e.dataset.key === 'PageDown');
  await page.keyboard.press('Enter');
  await waitForKeyRead(page);
  const next = (await moment(page)).items.find((i) => i.kind === 'heading').text;
  check(next !== onPage && /2$/.test(next), 'Enter on the key row\'s PgDn turns the page (' + onPage + ' -> ' + next + ')');
  await tabTo(page, (e) => e.id === 'view-switch');
  await page.keyboard.press('Enter');
  check(await reading(page), 'Enter on the view switch shows the reading view');
  await page.keyboard.press('F6');
  await page.keyboard.press('F6');
  check(await page.evaluate(() => document.getElementById('reading').contains(document.activeElement)),
    'F6 from the controls goes back to the moment (the current claim)');
  await page.keyboard.press('+');
  await waitForKeyRead(page);
  check((await moment(page)).items.filter((i) => i.kind === 'claim')[0].mark === '+' ||
    (await moment(page)).kind === 'feedback', 'there the keys are the program\'s again');
  await page.closeContext();
}

// Zoom: 200 % is the window at half its CSS size and twice the device pixels a CSS pixel.
async function zoom(browser, server) {
  const page = await freshPage(browser, server, DESKTOP);
  check(!(await reading(page)), 'at 100 % a desktop window shows the 80 x 25 screen');
  await page.click('#view-switch');
  check(await reading(page), 'the switch in the key row shows the reading view');
  await pressKeys(page, ['1', '1', 'Enter', 'j']);
  const textSize = () => page.evaluate(() =>
    parseFloat(getComputedStyle(document.querySelector('.claim-text')).fontSize) * devicePixelRatio);
  const at100 = await textSize();
  await page.setViewport({width: DESKTOP.width / 2, height: DESKTOP.height / 2, deviceScaleFactor: 2});
  await new Promise((r) => setTimeout(r, 200));
  const at200 = await textSize();
  check(at100 >= 16 && at200 >= 2 * at100, 'zoom 100 % -> 200 % takes a claim from ' + at100 + ' to ' + at200 + ' device px');
  await page.click('#view-switch');
  check(!(await reading(page)), 'the switch shows the 80 x 25 screen again');
  await page.closeContext();
  const zoomed = await freshPage(browser, server, {width: DESKTOP.width / 2, height: DESKTOP.height / 2, deviceScaleFactor: 2});
  check(await reading(zoomed), 'a page opened at 200 % shows the reading view by itself');
  await zoomed.closeContext();
}

// A phone keyboard's composition: "T", "Te", "Tes", "Test", "Testi", then committed.
async function compose(page, word) {
  const cdp = await page.createCDPSession();
  for (let i = 1; i <= word.length; i++) {
    await cdp.send('Input.imeSetComposition', {text: word.slice(0, i), selectionStart: i, selectionEnd: i});
  }
  await cdp.send('Input.insertText', {text: word});
  await cdp.detach();
  await waitForKeyRead(page);
}

function promptText(m) {
  const prompt = m.items.find((i) => i.kind === 'prompt');
  return prompt ? prompt.detail || '' : null;
}

// Composed text arrives once; Backspace and Enter of a phone keyboard (input events without a
// key event) work in the hidden field of the 80 x 25 screen and in the reading view's field.
async function phoneKeyboard(browser, server) {
  for (const view of ['screen', 'reading']) {
    const page = await freshPage(browser, server, view === 'reading' ? UPRIGHT : SIDEWAYS);
    await pressKeys(page, ['1', '1', 'Enter', 't', 'l']);
    const field = view === 'reading' ? '#reading-input' : '#typing';
    check(await page.evaluate((f) => document.activeElement === document.querySelector(f), field),
      view + ': the prompt has the keyboard\'s field focused');
    const off = await page.evaluate((f) => ['autocomplete', 'autocorrect', 'autocapitalize'].every((a) =>
      document.querySelector(f).getAttribute(a) === 'off') && !document.querySelector(f).spellcheck, field);
    check(off, view + ': autocorrect, autocapitalize, completion and spelling are off in the field');
    const beeps = await page.evaluate(() => window.ratko.beeps);
    // Backspace before anything is typed: the program gets it (and beeps, as there is nothing to take).
    await page.evaluate(() => document.execCommand('delete'));
    await waitForKeyRead(page);
    if (view === 'screen') {
      check((await page.evaluate(() => window.ratko.beeps)) === beeps + 1,
        view + ': a phone keyboard\'s Backspace in an empty prompt reaches the program');
    }
    await compose(page, 'Testi');
    check(promptText(await moment(page)) === 'Testi', view + ': the composed word arrives once (' + promptText(await moment(page)) + ')');
    const row = (await screenText(page)).split('\n').find((r) => r.includes('viitetiedosto:'));
    check(row !== undefined && row.trimEnd().endsWith(': Testi'), view + ': the screen shows it once (' + (row || '').trimEnd() + ')');
    await page.evaluate(() => document.execCommand('delete'));
    await waitForKeyRead(page);
    check(promptText(await moment(page)) === 'Test', view + ': a phone keyboard\'s Backspace takes one letter');
    if (view === 'screen') {
      await page.evaluate(() => document.execCommand('insertLineBreak'));
    } else {
      await page.keyboard.press('Enter');
    }
    await waitForKeyRead(page);
    const after = await moment(page);
    check(promptText(after) === null && after.items.some((i) => i.kind === 'question' && /K\/E/.test(i.text)),
      view + ': Enter of the phone keyboard ends the prompt (the next question comes)');
    await page.closeContext();
  }
}

function axNodes(page) {
  return page.createCDPSession().then(async (cdp) => {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    return nodes;
  });
}
const axName = (node) => (node.name && node.name.value) || '';
// The focused node within the page (the page itself counts as focused too).
const axFocused = (nodes) => nodes.find((n) => n.role && n.role.value !== 'RootWebArea' && n.properties &&
  n.properties.some((p) => p.name === 'focused' && p.value.value));

// A screen reader's view of a statement page in the reading view: the focused node names the
// current claim with its number and mark, a mark typed is said in the live region, the boxes of
// the grid are not read, the page's language is the program's.
async function screenReader(browser, server) {
  for (const [language, start, claim, answer] of [['fi', ['1', '1', 'Enter', 't', 'a'], 'Väite', 'Vastaus'],
    ['sv', ['2', '1', 'Enter', 't', 'l'], 'Påstående', 'Svar']]) {
    const page = await freshPage(browser, server, UPRIGHT);
    await pressKeys(page, start);
    let nodes = await axNodes(page);
    let focused = axFocused(nodes);
    const first = (await moment(page)).items.find((i) => i.kind === 'claim');
    const expected = claim + ' 1/';
    check(focused && axName(focused).startsWith(expected) && axName(focused).includes(first.text) &&
      axName(focused).endsWith(answer + ': ?'), language + ': the focus is on the current claim, named with its number, ' +
      'text and mark ("' + (focused ? axName(focused) : 'nothing focused') + '")');
    check(!nodes.some((n) => /[┌│└]/.test(axName(n)) || (n.role && n.role.value === 'StaticText' && /[┌│└]/.test(axName(n)))),
      language + ': no box glyph of the grid is in the accessibility tree');
    check(await page.evaluate(() => document.documentElement.lang) === language, language + ': <html lang> is ' + language);
    await pressKeys(page, ['+']);
    nodes = await axNodes(page);
    const live = await page.evaluate(() => document.getElementById('reading-said').textContent);
    const liveNode = nodes.find((n) => n.role && n.role.value !== 'StaticText' && axName(n) === '' &&
      n.properties && n.properties.some((p) => p.name === 'live' && p.value.value === 'polite'));
    const saidInTree = nodes.some((n) => n.role && n.role.value === 'StaticText' && axName(n) === live);
    check(liveNode !== undefined && saidInTree && live.startsWith(claim + ' 1/') && live.endsWith(answer + ' +'),
      language + ': the mark typed is said in the polite live region ("' + live + '")');
    focused = axFocused(nodes);
    check(focused && axName(focused).startsWith(claim + ' 2/'), language + ': the focus moves on to the next claim ("' +
      (focused ? axName(focused) : 'nothing focused') + '")');
    const regions = nodes.filter((n) => n.properties && n.properties.some((p) => p.name === 'live' && p.value.value !== 'off'));
    const copies = nodes.filter((n) => n.role && n.role.value === 'StaticText' && axName(n) === live).length;
    check(copies === 1, language + ': it is said once, in ' + regions.length + ' live regions of the page');
    await page.closeContext();
  }
}

// axe-core on the language question, the menu, a statement page, a feedback page, the results and a
// prompt, in both views and both languages: no violation of impact serious or critical.
async function axe(browser, server) {
  const moments = (lang) => lang === 'fi' ? [
    ['language', []], ['menu', ['1', '1', 'Enter']], ['statement page', ['j']], ['feedback page', ['-']],
    ['results', ['Esc', 'Esc', 't', 'a', 'F10']], ['prompt', ['Enter', 'e', 't', 'l']],
  ] : [
    ['language', []], ['menu', ['2', '1', 'Enter']], ['statement page', ['v']], ['feedback page', ['-']],
    ['results', ['Esc', 'Esc', 't', 'l', 'F10']], ['prompt', ['Enter', 'n', 't', 'f']],
  ];
  for (const view of ['reading', 'screen']) {
    for (const lang of ['fi', 'sv']) {
      const page = await freshPage(browser, server, view === 'reading' ? UPRIGHT : DESKTOP);
      if ((await reading(page)) !== (view === 'reading')) {
        await page.click('#view-switch');
      }
      await page.addScriptTag({path: AXE});
      for (const [name, keys] of moments(lang)) {
        await pressKeys(page, keys);
        const kind = (await moment(page)).kind;
        const wanted = {language: 'language', menu: 'menu', 'statement page': 'page', 'feedback page': 'feedback',
          results: 'results', prompt: 'dialogue'}[name];
        check(kind === wanted, view + ', ' + lang + ': ' + name + ' reached (' + kind + ')');
        const found = await page.evaluate(async () => {
          const result = await window.axe.run(document, {resultTypes: ['violations']});
          return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
            .map((v) => v.id + ' (' + v.impact + ') ' + v.nodes.slice(0, 2).map((n) => n.target.join(' ')).join(', '));
        });
        check(found.length === 0, view + ', ' + lang + ', ' + name + ' (' + kind + '): axe-core finds nothing serious ' +
          found.join('; '));
      }
      await page.closeContext();
    }
  }
}

async function main() {
  fs.mkdirSync(artefacts, {recursive: true});
  const server = await serve(webBuild);
  const browser = await launch(puppeteer, chromium, scratchDir('chromium'));
  try {
    // A case that cannot go on (a button missing) fails and the next one runs.
    for (const run of [uprightExam, turning, keyboardOnly, zoom, phoneKeyboard, screenReader, axe]) {
      try {
        await run(browser, server);
      } catch (e) {
        check(false, run.name + ' ran to its end: ' + e.message.split('\n')[0]);
      }
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  console.log('screenshots: ' + ['reading-statement-page.png', 'reading-feedback.png', 'reading-results.png']
    .map((n) => path.join(artefacts, n)).join(' '));
  process.exit(failureCount() ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
