// The page in the player's language: the browser's first language the game ships (or ?lang=)
// on the canvas and in the page's own messages, while what a script reads stays English.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { get, launchBrowser, openGame, phone, startServer } from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// Every text the page fills in on any canvas, the game's text pictures included.
function recordDrawnTexts() {
  window.drawnTexts = new Set();
  const fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    window.drawnTexts.add(String(text));
    return fill.call(this, text, ...rest);
  };
}

async function drawnTexts(page) {
  return page.evaluate(() => Array.from(window.drawnTexts));
}

async function openIn(locale, query = '') {
  const context = await browser.newContext({ ...phone, locale });
  await context.addInitScript(recordDrawnTexts);
  const opened = await openGame(context, `${server.url}${query}`);
  // The privacy panel's own frames.
  await opened.page.waitForFunction(() => window.drawnTexts.size > 3);
  return { context, ...opened };
}

test('a German browser gets the game and the page in German, and a script still reads English', async () => {
  const { context, page, errors } = await openIn('de-DE');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
  assert.equal(await page.evaluate(() => document.querySelector('#rotate [data-text]').textContent), 'Dreh dein Handy, um zu spielen');
  const shown = await drawnTexts(page);
  assert.ok(shown.includes('Zustimmen'), `the privacy panel's button in German, among ${shown.join(' | ')}`);
  assert.ok(!shown.includes('Accept'), 'no English caption');
  // The field holds the English the game wrote; once a script drives, the page shows English.
  assert.equal(await get(page, '"@Accept Button Text.Label.text"'), 'Accept');
  await page.evaluate(() => {
    window.drawnTexts.clear();
    window.mergewave.beginScript();
    window.mergewave.run('scene 0\nframe');
  });
  await page.waitForFunction(() => document.documentElement.lang === 'en' && window.drawnTexts.has('Accept'));
  assert.deepEqual(errors, []);
  await context.close();
});

test('?lang= wins over the browser, and a language the game lacks falls back to the next', async () => {
  const chosen = await openIn('de-DE', '?lang=ru');
  assert.ok((await drawnTexts(chosen.page)).includes('Принять'));
  assert.equal(await chosen.page.evaluate(() => document.documentElement.lang), 'ru');
  await chosen.context.close();
  const fallback = await openIn('ja-JP');
  assert.equal(await fallback.page.evaluate(() => document.documentElement.lang), 'en');
  assert.ok((await drawnTexts(fallback.page)).includes('Accept'));
  await fallback.context.close();
});
