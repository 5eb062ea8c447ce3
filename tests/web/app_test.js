// The web page as an app in headless Chromium: what it costs while nobody types and how fast a key
// reaches the screen.
//
// Usage: node app_test.js WEB_BUILD
// Exits 77 (skipped) when the browser, puppeteer-core or the web build is missing.
'use strict';

const path = require('path');
const {requireBrowser, check, failureCount, scratchDir, serve, launch, pressKeys, openPage} = require('./page_driver');

const webBuild = path.resolve(process.argv[2]);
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

async function main() {
  const server = await serve(webBuild);
  const browser = await launch(puppeteer, chromium, scratchDir('chromium'));
  try {
    const page = await openPage(browser, server, scratchDir('downloads'));
    await pressKeys(page, ['1', '1', 'Enter']);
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
  } finally {
    await browser.close();
    await server.stop();
  }
  process.exit(failureCount() ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
