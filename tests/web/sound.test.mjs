// The page's sound: loops that go on until stopped, the mixer groups' gains and the limiter,
// and the effects' starts as on the desktop.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { framesLater, get, openGame, phone, run, servedPageAndBrowser, tapOn, waitForValue } from './harness.mjs';

const served = servedPageAndBrowser();

// The menu with every clip decoded and sound unlocked by the first touch.
async function menuWithSound(context) {
  const opened = await openGame(context, served.server.url);
  const { page } = opened;
  await page.waitForFunction(() => window.mergewave.soundsDecoded() === self.MERGEWAVE_BUILD.files.filter((f) => f.endsWith('.wav')).length);
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  await page.waitForFunction(() => window.mergewave.soundUnlocked(), null, { timeout: 3000 });
  return opened;
}

const graph = (page) => page.evaluate(() => window.mergewave.soundGraph());

test('a looping sound plays on past its end, through its groups and the limiter, until stopped', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await menuWithSound(context);
  // The menu's own click source, made to loop the wave's announcement eight times as fast, so
  // that its 0.9 s go round in a ninth of a second.
  await run(page, ['set MenuController.audioData.clip Sounds/wave_start', 'set MenuController.audioData.loop true', 'set MenuController.audioData.pitch 8', 'call MenuController.PlaySound'].join('\n'));
  const started = await graph(page);
  const looping = started.voices.filter((v) => v.clip === 'Sounds/wave_start');
  assert.equal(looping.length, 1);
  assert.equal(looping[0].loop, true);
  assert.deepEqual(looping[0].route, ['Master/UI', 'Master', 'limiter', 'destination']);
  assert.deepEqual(
    started.groups.map((g) => [g.name, g.volume]),
    [
      ['Master', 1],
      ['Master/UI', 1],
    ],
  );

  await page.waitForFunction((from) => window.mergewave.soundGraph().time > from + 2.5, started.time, { timeout: 10000 });
  const later = await graph(page);
  assert.equal(later.voices.filter((v) => v.clip === 'Sounds/wave_start').length, 1, 'still playing after twice its length');

  // Starting it again starts it over rather than adding a second one.
  await run(page, 'call MenuController.PlaySound');
  assert.equal((await graph(page)).voices.filter((v) => v.clip === 'Sounds/wave_start').length, 1);
  assert.equal(await get(page, 'MenuController.audioData.plays'), '3');

  await run(page, 'call MenuController.audioData.Stop');
  assert.deepEqual((await graph(page)).voices, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the page limits its mix with a compressor set as a limiter before the speakers', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await menuWithSound(context);
  const { limiter } = await graph(page);
  assert.equal(limiter.isCompressor, true);
  assert.ok(limiter.threshold < 0 && limiter.threshold >= -6, `threshold ${limiter.threshold} dB`);
  assert.ok(limiter.ratio >= 12, `ratio ${limiter.ratio}`);
  assert.equal(limiter.knee, 0);
  assert.ok(limiter.attack <= 0.005, `attack ${limiter.attack} s`);

  // What it does, offline: a mix of many loud voices stays under full scale, a quiet one comes
  // out as loud as it went in.
  const levels = await page.evaluate(async () => {
    const rate = 48000;
    const loud = new Float32Array(rate);
    const quiet = new Float32Array(rate);
    for (let i = 0; i < rate; ++i) {
      for (let v = 1; v <= 24; ++v) {
        loud[i] += 0.5 * Math.sin((2 * Math.PI * 97 * v * i) / rate + v);
      }
      quiet[i] = 0.4 * Math.sin((2 * Math.PI * 440 * i) / rate);
    }
    const peak = (s) => s.reduce((m, x) => Math.max(m, Math.abs(x)), 0);
    // The steady part: past the limiter's look-ahead and the first attack.
    const rms = (s) => Math.sqrt(s.slice(rate / 4).reduce((sum, x) => sum + x * x, 0) / (s.length - rate / 4));
    const loudOut = await window.mergewave.renderThroughLimiter(Array.from(loud), rate);
    const quietOut = await window.mergewave.renderThroughLimiter(Array.from(quiet), rate);
    return { loudIn: peak(loud), loudOut: peak(loudOut), quietIn: rms(quiet), quietOut: rms(quietOut) };
  });
  assert.ok(levels.loudIn > 4, `the loud mix peaks at ${levels.loudIn}`);
  assert.ok(levels.loudOut < 1, `the loud mix comes out peaking at ${levels.loudOut}`);
  const quietChangeDb = 20 * Math.log10(levels.quietOut / levels.quietIn);
  assert.ok(Math.abs(quietChangeDb) < 0.1, `the quiet mix changed by ${quietChangeDb.toFixed(3)} dB`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('many starts of one clip at once are at most three voices, a few milliseconds apart, as loud together', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await menuWithSound(context);
  await run(page, 'set MenuController.audioData.clip Sounds/s_Tank\nset MenuController.audioData.volume 0.2');
  const shots = (count) => run(page, Array(count).fill('call MenuController.PlaySound').join('\n'));
  const tanks = async () => (await graph(page)).voices.filter((v) => v.clip === 'Sounds/s_Tank');
  const startedBefore = await page.evaluate(() => window.mergewave.soundsStarted());
  await shots(10);
  const voices = await tanks();
  assert.equal(voices.length, 3);
  assert.equal(await page.evaluate(() => window.mergewave.soundsStarted()), startedBefore + 3);
  // Struck one after another, not in phase.
  const delays = voices.map((v) => v.delay).sort((a, b) => a - b);
  assert.ok(delays[0] === 0, `the first at once, not after ${delays[0]} s`);
  for (let i = 1; i < delays.length; ++i) {
    assert.ok(Math.abs(delays[i] - delays[i - 1] - 0.006) < 0.002, `starts at ${delays.join(', ')} s`);
  }
  // Ten starts' power in three voices, under the effects' headroom of 6 dB (a half), each start
  // a little softer by up to 11 %, and a little off in pitch.
  const power = voices.reduce((sum, v) => sum + v.target * v.target, 0);
  const each = 0.2 * 0.5;
  assert.ok(power <= 10 * each * each + 1e-6 && power >= 10 * (each * 0.89) ** 2 - 1e-6, `the three voices' power ${power}`);
  for (const v of voices) {
    assert.ok(v.rate >= 0.985 - 1e-6 && v.rate <= 1.015 + 1e-6, `a pitch of ${v.rate}`);
  }
  assert.ok(new Set(voices.map((v) => v.rate)).size > 1, 'the pitches stray');

  // A moment later it is a moment of its own.
  await framesLater(page, 3);
  await shots(4);
  assert.equal(await page.evaluate(() => window.mergewave.soundsStarted()), startedBefore + 6);
  assert.deepEqual(errors, []);
  await context.close();
});
