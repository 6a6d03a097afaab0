// The render scale: the canvas painted at fewer of its own pixels changes nothing the game sees.
// Where things show, what takes a finger, the screen reader's buttons and a finger's taps are
// the same at a forced half scale as at full scale; only the canvas's own pixels are fewer.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cellNearTheMiddle, framesLater, get, nextPaints, openGame, phone, repaintedWholeDifference, run, servedPageAndBrowser, tapOn, testHooks, waitForValue } from './harness.mjs';

const served = servedPageAndBrowser();

const kShown = ['@Build Tower', '@Pause Button', '#TowerCell[0]', '#TowerCell[7]', '#TowerCell[20]'];

// A person's match on the phone at `query`: where things show and what takes a finger there,
// the mirror's buttons, the canvas's own size, and a tower built with taps.
async function aMatchAt(query) {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await openGame(context, served.server.url + query);
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  await tapOn(page, '@Play Button');
  await page.waitForFunction(() => window.mergewave.run('count GameController') === '1\n', null, { timeout: 5000 });
  await waitForValue(page, 'GameController.GoldCoins', '680');
  // The mirror looks at the picture a few times a second: it has the match's controls once it
  // names the build button, and has placed them a look later.
  await page.waitForFunction(() => Array.from(document.querySelectorAll('#controls button')).some((b) => b.textContent === 'Tower 170 gold'), null, { timeout: 5000 });
  await framesLater(page, 14);
  const seen = await page.evaluate((selectors) => {
    const shown = selectors.map((s) => {
      const at = window.mergewave.locate(s);
      return { s, at, takes: window.mergewave.interfaceAt(at.x + at.width / 2, at.y + at.height / 2) };
    });
    // Where the mirror's buttons stand (their names hold the match's random energy price).
    const mirrored = Array.from(document.querySelectorAll('#controls button')).map((b) => [b.style.left, b.style.top, b.style.width, b.style.height]);
    const canvas = document.getElementById('game');
    return { shown, mirrored, own: [canvas.width, canvas.height], scale: window.mergewave.renderScale() };
  }, kShown);
  const cell = await cellNearTheMiddle(page);
  await tapOn(page, '@Build Tower');
  await waitForValue(page, 'GameController.wantCreate', 'true');
  await tapOn(page, `#TowerCell[${cell}]`);
  await page.waitForFunction((c) => window.mergewave.run(`get #TowerCell[${c}].TileMapController.Slot`) !== 'none\n', cell, { timeout: 5000 });
  seen.cell = cell;
  seen.gold = await get(page, 'GameController.GoldCoins');
  assert.deepEqual(errors, []);
  await context.close();
  return seen;
}

test('at half scale the canvas has a quarter of the pixels, and the game sees and takes the same', async () => {
  const sharp = await aMatchAt('?scale=1');
  const half = await aMatchAt('?scale=0.5');
  assert.equal(sharp.scale, 1);
  assert.equal(half.scale, 0.5);
  assert.deepEqual(sharp.own, [2532, 1170]);
  assert.deepEqual(half.own, [1266, 585]);
  assert.deepEqual(half.shown, sharp.shown);
  assert.ok(sharp.mirrored.length > 3, 'the mirror shows the match controls');
  assert.deepEqual(half.mirrored, sharp.mirrored);
  assert.ok(sharp.cell >= 0);
  assert.equal(half.cell, sharp.cell);
  assert.equal(half.gold, '510');
  assert.equal(sharp.gold, '510');
});

// At 7/8 the tiles' edges are whole pixels of the canvas and its last column and row are not:
// painted a part at a time, a busy match still shows what painting it whole shows.
test('a match painted in part at a render scale shows what painting it whole shows', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await openGame(context, `${served.server.url}?scale=0.875`);
  const lines = ['call MenuController.openUrl 4', 'scene 1', 'frame', 'set GameController.GoldCoins 1000000', 'set WaveSpawner.enemyHealth 1000000000'];
  for (let i = 0; i < 12; ++i) {
    lines.push('call GameController.SetTower1', 'frame', `tap #TowerCell[${3 * i}]`, 'frame');
  }
  for (let i = 0; i < 40; ++i) {
    lines.push('call WaveSpawner.SpawnEnemy', 'frame 0.016666668 8');
  }
  await run(page, lines.join('\n'));
  const inPartBefore = await page.evaluate(() => window.mergewave.framesPaintedInPart());
  for (let i = 0; i < 20; ++i) {
    await run(page, 'frame 0.016666668 2');
    await nextPaints(page);
  }
  assert.ok((await page.evaluate(() => window.mergewave.framesPaintedInPart())) - inPartBefore >= 15, 'the frames were painted in part');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('game').width, window.mergewave.renderScale()]), [2216, 0.875]);
  const difference = await repaintedWholeDifference(page, 24);
  assert.ok(difference.share < 0.0001, JSON.stringify(difference));
  assert.deepEqual(errors, []);
  await context.close();
});

// The page's clock is the test's here: a 60 Hz display's frames, one after another, so that
// which of them are painted does not follow the machine's load.
async function aMatchOnAFakeClock(saving) {
  const context = await served.browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript({ path: testHooks });
  await page.clock.install();
  await page.goto(served.server.url);
  while (!(await page.evaluate(() => Boolean(window.mergewave?.firstFrameMilliseconds?.())))) {
    await page.clock.runFor(1000 / 60);
  }
  // Enemies walking the road change the picture every frame.
  await run(page, `call MenuController.openUrl 4\nstore set int Settings.TipsDone 3\nstore set int Settings.BatterySaver ${saving ? 1 : 0}\nscene 1\nframe\nset WaveSpawner.WaveID 1\nset WaveSpawner.enemyHealth 1000000000`);
  for (let i = 0; i < 8; ++i) {
    await run(page, 'call WaveSpawner.SpawnEnemy\nframe 0.016666668 20');
  }
  const read = () => page.evaluate(() => [window.mergewave.framesCounted(), window.mergewave.framesPainted(), Number(window.mergewave.run('get GameController.TimeToReady'))]);
  await page.clock.runFor(500);
  const [frames, paints, countdown] = await read();
  await page.clock.runFor(2000);
  const [framesAfter, paintsAfter, countdownAfter] = await read();
  const seen = { frames: framesAfter - frames, paints: paintsAfter - paints, countdown: countdown - countdownAfter, scale: await page.evaluate(() => window.mergewave.renderScale()) };
  await context.close();
  return seen;
}

test('the battery saver paints every other frame at three quarters while every frame runs', async () => {
  const full = await aMatchOnAFakeClock(false);
  const saving = await aMatchOnAFakeClock(true);
  const seen = JSON.stringify({ full, saving });
  assert.ok(full.frames >= 100, seen);
  // Walking enemies change nearly every picture.
  assert.ok(full.paints >= 0.9 * full.frames, seen);
  assert.equal(full.scale, 1);
  assert.ok(Math.abs(saving.frames - full.frames) <= 2, seen);
  assert.ok(Math.abs(saving.paints - saving.frames / 2) <= 1, seen);
  assert.equal(saving.scale, 0.75);
  // The match's clock ran as far a display frame with the saver as without.
  const perFrame = (run) => run.countdown / run.frames;
  assert.ok(Math.abs(perFrame(saving) / perFrame(full) - 1) < 0.15, seen);
});
