// The page as a player on a phone meets it: touch, progress kept, offline, portrait.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { builtPage, cellNearTheMiddle, framesLater, get, launchBrowser, nextPaints, openGame, outputFolder, phone, repaintedWholeDifference, run, startServer, tapOn, waitForGame, waitForValue } from './harness.mjs';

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

// The canvas pixels of a square of 20 CSS pixels around where a selector shows.
function pixelsAt(page, selector) {
  return page.evaluate((s) => {
    const rect = window.mergewave.locate(s);
    const canvas = document.getElementById('game');
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const side = Math.round(20 * ratio);
    const x = Math.round((rect.x + rect.width / 2) * ratio - side / 2);
    const y = Math.round((rect.y + rect.height / 2) * ratio - side / 2);
    return Array.from(canvas.getContext('2d').getImageData(x, y, side, side).data);
  }, selector);
}

function changedShare(before, after) {
  let changed = 0;
  for (let i = 0; i < before.length; i += 4) {
    if (Math.abs(before[i] - after[i]) + Math.abs(before[i + 1] - after[i + 1]) + Math.abs(before[i + 2] - after[i + 2]) > 30) {
      ++changed;
    }
  }
  return changed / (before.length / 4);
}

test('a match painted only where it changed shows what painting it whole shows', async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  const lines = ['call MenuController.openUrl 4', 'scene 1', 'frame', 'set GameController.GoldCoins 1000000', 'set WaveSpawner.enemyHealth 1000000000'];
  for (let i = 0; i < 12; ++i) {
    lines.push('call GameController.SetTower1', 'frame', `tap #TowerCell[${3 * i}]`, 'frame');
  }
  for (let i = 0; i < 40; ++i) {
    lines.push('call WaveSpawner.SpawnEnemy', 'frame 0.016666668 8');
  }
  await run(page, lines.join('\n'));
  // Enemies walk, towers turn and shoot, frame after painted frame.
  const inPartBefore = await page.evaluate(() => window.mergewave.framesPaintedInPart());
  for (let i = 0; i < 20; ++i) {
    await run(page, 'frame 0.016666668 2');
    await nextPaints(page);
  }
  assert.ok((await page.evaluate(() => window.mergewave.framesPaintedInPart())) - inPartBefore >= 15, 'the frames were painted in part');
  // An enemy left behind or a shot drawn twice would be some thousands of pixels.
  const difference = await repaintedWholeDifference(page, 24);
  assert.ok(difference.share < 0.0001, JSON.stringify(difference));
  assert.deepEqual(errors, []);
  await context.close();
});

test('a finger accepts the privacy panel, starts a match and builds a tower for 170 gold', async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);

  assert.equal(await get(page, 'MenuController.privacyPop.active'), 'true');
  await page.screenshot({ path: join(outputFolder, 'menu-privacy-panel.png') });
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  assert.equal(await run(page, 'store get int privacy'), '1\n');

  await tapOn(page, '@Play Button');
  await page.waitForFunction(() => window.mergewave.run('count GameController') === '1\n', null, { timeout: 5000 });
  await waitForValue(page, 'GameController.GoldCoins', '680');
  const cell = await cellNearTheMiddle(page);
  assert.ok(cell >= 0, 'a cell shows where a finger can reach it');
  assert.equal(await get(page, `#TowerCell[${cell}].TileMapController.Slot`), 'none');

  const bareCell = await pixelsAt(page, `#TowerCell[${cell}]`);
  await tapOn(page, '@Build Tower');
  await waitForValue(page, 'GameController.wantCreate', 'true');
  await tapOn(page, `#TowerCell[${cell}]`);
  await page.waitForFunction((c) => window.mergewave.run(`get #TowerCell[${c}].TileMapController.Slot`) !== 'none\n', cell, {
    timeout: 5000,
  });

  const tower = await get(page, `#TowerCell[${cell}].TileMapController.Slot`);
  assert.match(await get(page, `#TowerCell[${cell}].TileMapController.Slot.TowerDisplay._towerName`), /\S/);
  assert.equal(await get(page, 'GameController.GoldCoins'), String(680 - 170), `gold after building ${tower}`);
  assert.equal(await get(page, 'GameController.wantCreate'), 'false');
  // The tower shows: most pixels at its cell are no longer those of the bare cell.
  await framesLater(page, 2);
  const builtCell = await pixelsAt(page, `#TowerCell[${cell}]`);
  assert.ok(changedShare(bareCell, builtCell) > 0.3, 'the tower is drawn on its cell');
  await page.screenshot({ path: join(outputFolder, 'match-with-tower.png') });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a finger chooses Hard beside Play, and the match plays Hard and says so', async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  assert.equal(await get(page, '"@Difficulty Button Text.Label"'), 'Normal');
  await tapOn(page, '@Difficulty Button');
  await waitForValue(page, '"@Difficulty Button Text.Label"', 'Hard');
  assert.equal(await run(page, 'store get int Settings.Difficulty'), '1\n');
  await page.screenshot({ path: join(outputFolder, 'menu-hard.png') });

  await tapOn(page, '@Play Button');
  await page.waitForFunction(() => window.mergewave.run('count GameController') === '1\n', null, { timeout: 5000 });
  await waitForValue(page, 'GameController.playerHP', '20');
  assert.equal(await get(page, 'WaveSpawner.enemyHealth'), '215');
  // The notice comes up on the match's first frames, which a busy machine may not have run yet.
  await waitForValue(page, '"@Level Notice.activeInHierarchy"', 'true');
  assert.equal(await get(page, '"@Level Notice Text.Label"'), 'Difficulty: Hard');
  await page.screenshot({ path: join(outputFolder, 'match-hard.png') });

  // The choice is kept: the page opened again still plays Hard.
  await page.reload();
  await waitForGame(page);
  await waitForValue(page, '"@Difficulty Button Text.Label"', 'Hard');
  assert.deepEqual(errors, []);
  await context.close();
});

test('sound stays off until the first touch, then the game is heard', async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await page.waitForFunction(() => window.mergewave.soundEffects().state === 'ready');
  await run(page, 'call MenuController.PlaySound');
  await framesLater(page, 10);
  assert.equal(await page.evaluate(() => window.mergewave.soundUnlocked()), false);
  assert.equal(await page.evaluate(() => window.mergewave.soundsStarted()), 0);
  assert.equal(await get(page, 'MenuController.audioData.plays'), '1');

  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  await page.waitForFunction(() => window.mergewave.soundUnlocked(), null, { timeout: 3000 });
  // The accept button's click, heard.
  assert.equal(await get(page, 'MenuController.audioData.plays'), '2');
  assert.equal(await page.evaluate(() => window.mergewave.soundsStarted()), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('gems set through the runner are still there after a reload, and so is the accepted policy', async () => {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, server.url);
  await run(page, 'call MenuController.openUrl 4\nstore set int Gems 1234\nstore set float BonusAttack 12.5');
  assert.equal(await page.evaluate(() => window.mergewave.keepsProgress()), true);
  // The page asked the browser to keep its storage under pressure, and heard back.
  await page.waitForFunction(() => window.mergewave.storagePersisted() !== null, null, { timeout: 3000 });
  // The settings say what the browser answered.
  const granted = await page.evaluate(() => window.mergewave.storagePersisted());
  await run(page, 'scene 0\nframe');
  assert.equal(
    await get(page, '"@Settings Storage.Label"'),
    granted ? 'The browser keeps your progress' : 'The browser may clear your progress when short of space',
  );

  await page.reload();
  await waitForGame(page);
  assert.equal(await run(page, 'store get int Gems\nstore get float BonusAttack\nstore get float Gems'), '1234\n12.5\n0\n');
  assert.equal(await get(page, 'MenuController.privacyPop.active'), 'false');
  assert.equal(await page.isVisible('#notice'), false);
  await context.close();
});

test('stored numbers the game never writes read as missing, so no label shows NaN', async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    // A NaN attack bonus, an infinite one under a key of the same kind, an integer too large.
    window.localStorage.setItem('mergewave.BonusAttack', 'f:7fc00000');
    window.localStorage.setItem('mergewave.BonusSell', 'f:7f800000');
    window.localStorage.setItem('mergewave.BonusGold', 'i:99999999999');
  });
  const { page, errors } = await openGame(context, server.url);
  await run(page, 'scene 1\nframe');
  assert.equal(await get(page, 'GameController._BonusAttack.text'), 'Attack Bonus: 0%');
  assert.equal(await get(page, 'GameController.GoldCoins'), '680');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a browser that refuses storage plays on, says that progress is not kept, and forgets on reload', async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('storage is switched off', 'SecurityError');
      },
    });
  });
  const { page, errors } = await openGame(context, server.url);
  assert.equal(await page.isVisible('#notice'), true);
  assert.equal(await page.evaluate(() => window.mergewave.keepsProgress()), false);
  await run(page, 'store set int Gems 77');
  assert.equal(await run(page, 'store get int Gems'), '77\n');
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');

  await page.reload();
  await waitForGame(page);
  assert.equal(await run(page, 'store get int Gems'), '0\n');
  assert.equal(await get(page, 'MenuController.privacyPop.active'), 'true');
  assert.deepEqual(errors, []);
  await context.close();
});

test('after the first visit the game starts and plays offline', async () => {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, server.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  await run(page, 'scene 1');
  await waitForValue(page, 'GameController.GoldCoins', '680');
  // The sounds came from the kept copies too.
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('mergewave-')));
    return Promise.all(self.MERGEWAVE_BUILD.files.map(async (file) => [file, (await cache.match(file)) !== undefined]));
  });
  assert.deepEqual(
    kept.filter(([, found]) => !found),
    [],
  );
  await context.close();
});

test("a player's page offers the runner's protocol and none of the tests' hooks", async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const requested = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(server.url);
  await waitForGame(page);
  assert.deepEqual(await page.evaluate(() => Object.keys(window.mergewave).sort()), [
    'beginScript',
    'firstFrameMilliseconds',
    'interfaceAt',
    'locate',
    'ready',
    'run',
    'status',
    'verifyReplay',
    'version',
  ]);
  assert.equal(await run(page, 'count GameController'), '0\n');
  assert.deepEqual(
    requested.filter((path) => path.includes('hook')),
    [],
  );
  assert.deepEqual(errors, []);
  await context.close();
});

test('in portrait the page asks to rotate the phone; in landscape it does not', async () => {
  const context = await browser.newContext({ ...phone, viewport: { width: 390, height: 844 } });
  const { page } = await openGame(context, server.url);
  assert.equal(await page.isVisible('#rotate'), true);
  await page.setViewportSize({ width: 844, height: 390 });
  assert.equal(await page.isVisible('#rotate'), false);
  await context.close();
});

// What the server sends for `path` when asked with `acceptEncoding` (none if null).
function fetchRaw(url, path, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
    request(new URL(path, url), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ encoding: response.headers['content-encoding'] || null, body: Buffer.concat(chunks) }));
      response.on('error', reject);
    })
      .on('error', reject)
      .end();
  });
}

test('the server sends the build\'s compressed copies to a browser that takes them, the same bytes as without', async () => {
  const info = readFileSync(join(builtPage, 'build-info.js'), 'utf8');
  const files = ['sw.js', ...JSON.parse(info.slice(info.indexOf('['), info.indexOf(']') + 1).replace(/,(\s*)\]/, '$1]'))];
  for (const file of files) {
    const onDisk = readFileSync(join(builtPage, file === './' ? 'index.html' : file));
    const path = file === './' ? '/' : `/${file}`;
    const plain = await fetchRaw(server.url, path, null);
    assert.equal(plain.encoding, null, file);
    assert.ok(plain.body.equals(onDisk), `${file} as it is`);
    const refused = await fetchRaw(server.url, path, 'gzip;q=0, br;q=0');
    assert.equal(refused.encoding, null, `${file}: neither is taken`);

    const gzipped = await fetchRaw(server.url, path, 'gzip, deflate');
    const inBrotli = await fetchRaw(server.url, path, 'gzip, deflate, br');
    const copy = join(builtPage, file === './' ? 'index.html' : file);
    if (/\.(js|wasm|html|webmanifest)$/.test(copy)) {
      // The build compressed every script, module and text; a picture may not shrink.
      assert.ok(existsSync(`${copy}.gz`) && existsSync(`${copy}.br`), `${file} has its compressed copies`);
    }
    if (existsSync(`${copy}.gz`)) {
      assert.equal(gzipped.encoding, 'gzip', file);
      assert.ok(gzipped.body.equals(readFileSync(`${copy}.gz`)), `${file}: the build's gzip copy`);
      assert.ok(gunzipSync(gzipped.body).equals(onDisk), `${file} gzipped`);
    }
    if (existsSync(`${copy}.br`)) {
      assert.equal(inBrotli.encoding, 'br', file);
      assert.ok(inBrotli.body.equals(readFileSync(`${copy}.br`)), `${file}: the build's brotli copy`);
      assert.ok(brotliDecompressSync(inBrotli.body).equals(onDisk), `${file} in brotli`);
    }
  }
});
