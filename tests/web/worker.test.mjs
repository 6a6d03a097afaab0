// The service worker: a first visit fetches each file once, and a new build waits for the
// player's tap on its notice, then reloads the page on it.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { builtPage, launchBrowser, openGame, phone, startServer, waitForGame } from './harness.mjs';

let browser;
let folder;

before(async () => {
  browser = await launchBrowser();
  // A copy of the page of its own, to be changed into a new build.
  folder = mkdtempSync(join(tmpdir(), 'mergewave-worker-'));
  cpSync(builtPage, folder, { recursive: true });
});

after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

async function workerInControl(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
}

test('a first visit fetches every file once, the worker keeping what the page fetched', async () => {
  const server = await startServer(folder, { log: true });
  try {
    const context = await browser.newContext(phone);
    const { page, errors } = await openGame(context, server.url);
    await workerInControl(page);
    // The effects' worker and its wasm are fetched a little after the start.
    await page.waitForFunction(() => window.mergewave.soundEffects().state === 'ready', null, { timeout: 10000 });
    const counts = new Map();
    for (const path of server.sent) {
      counts.set(path, (counts.get(path) || 0) + 1);
    }
    const twice = [...counts].filter(([path, count]) => count > 1 && path !== '/build-info.js' && path !== '/sw.js');
    assert.deepEqual(twice, [], 'files sent more than once');
    assert.ok(counts.get('/mergewave-game.wasm') === 1, 'the game was sent');
    assert.ok(counts.get('/mergewave-effects.wasm') === 1, 'the effects were sent');
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    server.stop();
  }
});

test('a new build shows its notice and takes over only when tapped', async () => {
  const server = await startServer(folder);
  try {
    const context = await browser.newContext(phone);
    const { page } = await openGame(context, server.url);
    await workerInControl(page);
    const oldVersion = await page.evaluate(() => window.mergewave.version);
    assert.equal(await page.isVisible('#update'), false);

    // A new build: a changed script, its digest and a new version in the build's info.
    const script = join(folder, 'mergewave.js');
    const changed = readFileSync(script, 'utf8') + '\n// a new build\n';
    writeFileSync(script, changed);
    const digest = await page.evaluate(async (text) => {
      const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)));
      return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
    }, changed);
    const newVersion = 'f'.repeat(16);
    for (const file of ['build-info.js', 'sw.js']) {
      const path = join(folder, file);
      const text = readFileSync(path, 'utf8')
        .replace(`version: "${oldVersion}"`, `version: "${newVersion}"`)
        .replace(/("mergewave\.js": ")[0-9a-f]+"/, `$1${digest}"`);
      writeFileSync(path, text);
    }

    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForSelector('#update', { state: 'visible', timeout: 10000 });
    // Until the tap the running build keeps its files.
    assert.equal(await page.evaluate(() => window.mergewave.version), oldVersion);
    await Promise.all([page.waitForEvent('load', { timeout: 10000 }), page.click('#update')]);
    await waitForGame(page);
    assert.equal(await page.evaluate(() => window.mergewave.version), newVersion);
    assert.equal(await page.isVisible('#update'), false);
    await context.close();
  } finally {
    server.stop();
  }
});
