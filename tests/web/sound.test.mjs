// The page's sound: loops that go on until stopped, the mixer groups' gains and the limiter,
// the effects' starts as on the desktop, and the music: the score's tracks rendered by the
// page's own worker, the same samples as the desktop's, following the game.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';

import { framesLater, get, openGame, phone, repository, run, servedPageAndBrowser, tapOn, waitForValue } from './harness.mjs';

const served = servedPageAndBrowser();
// The desktop's music renderer, built beside the desktop game.
const nativeRenderer = join(dirname(process.env.MERGEWAVE_NATIVE || join(repository, 'build/mergewave')), 'mergewave_music_render');

// The menu with every effect made and sound unlocked by the first touch.
async function menuWithSound(context) {
  const opened = await openGame(context, served.server.url);
  const { page } = opened;
  await page.waitForFunction(() => window.mergewave.soundEffects().state === 'ready');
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
  // The music's group comes with the music, which may be loaded by now or not.
  assert.deepEqual(
    started.groups.filter((g) => g.name !== 'Master/Music').map((g) => [g.name, g.volume]),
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
  assert.deepEqual((await graph(page)).voices.filter((v) => !v.track), []);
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

// Resolves once the music plays track `name` and has played `seconds` of it.
async function musicPlaying(page, name, seconds) {
  await page.waitForFunction(
    ([track, frames]) => {
      const graph = window.mergewave.soundGraph();
      return graph !== null && graph.music.tracks.some((t) => t.name === track && t.played >= frames);
    },
    [name, seconds * 44100],
    { timeout: 15000 },
  );
}

// The match's music layers as the game sets them and as the page plays them, read in one go
// so that no frame comes between.
function matchMusic(page) {
  return page.evaluate(() => {
    const number = (path) => Number(window.mergewave.run(`get "${path}"`));
    const voices = window.mergewave.soundGraph().voices;
    const layers = {};
    for (const [object, layer] of [
      ['Music', 'bed'],
      ['Music Pulse', 'pulse'],
      ['Music Drive', 'drive'],
    ]) {
      const voice = voices.find((v) => v.clip === `Sounds/music_match/${layer}`);
      layers[layer] = { game: number(`@${object}.AudioSource.volume`), page: voice ? voice.target : null, now: voice ? voice.volume : null };
    }
    return { layers, intensity: number('MusicDirector.intensity'), duck: number('MusicDirector.duck') };
  });
}

test('nothing of the music loads before the first touch; after it the menu plays its track from the score', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await openGame(context, served.server.url);
  await framesLater(page, 30);
  assert.equal(await page.evaluate(() => window.mergewave.musicState()), 'idle');
  assert.equal(await graph(page), null, 'no audio context before the first touch');

  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  // The menu's layers, which the game asked for before the touch, start once the music is there.
  await musicPlaying(page, 'menu', 1);
  const { voices, music } = await graph(page);
  const layers = voices.filter((v) => v.track);
  assert.deepEqual(layers.map((v) => v.clip).sort(), ['Sounds/music_menu/bed', 'Sounds/music_menu/drive', 'Sounds/music_menu/pulse']);
  for (const layer of layers) {
    assert.equal(layer.loop, true);
    assert.deepEqual(layer.route, ['Master/Music', 'Master', 'limiter', 'destination']);
  }
  // One renderer for the three layers, an output each.
  assert.deepEqual(
    music.tracks.map((t) => [t.name, t.outputs, t.voices]),
    [['menu', 3, 3]],
  );
  // And it is heard: the music's group carries sound.
  await page.waitForFunction(() => window.mergewave.groupLevel('Master/Music') > 1e-3, null, { timeout: 5000 });
  // The player's music volume is the group's: turned down, the music's gain follows it.
  await run(page, 'call SettingsPanel.MusicQuieter');
  await page.waitForFunction(() => {
    const group = window.mergewave.soundGraph().groups.find((g) => g.name === 'Master/Music');
    return Math.abs(group.volume - 0.9) < 1e-3;
  });
  assert.deepEqual(errors, []);
  await context.close();
});

test('in a match the music follows the game: a wave brings its layers in, an enemy through ducks them', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await menuWithSound(context);
  await musicPlaying(page, 'menu', 0.5);
  await run(page, 'scene 1\nframe');
  await musicPlaying(page, 'match', 1);
  // The menu's track is let go with its scene; the match's plays in its place.
  await page.waitForFunction(() => window.mergewave.soundGraph().music.tracks.map((t) => t.name).join() === 'match');

  // Calm before the first wave: the drive is silent, in the game and in the page alike.
  const calm = await matchMusic(page);
  for (const layer of Object.values(calm.layers)) {
    assert.ok(Math.abs(layer.page - layer.game) < 1e-6, `the page plays ${layer.page}, the game asks ${layer.game}`);
  }
  assert.equal(calm.layers.drive.game, 0);
  assert.ok(calm.layers.bed.game > 0);

  // Enemies on the road: the music grows busy and the drive comes in.
  await run(page, ['set WaveSpawner.WaveID 1', ...Array(12).fill('call WaveSpawner.SpawnEnemy')].join('\n'));
  await page.waitForFunction(() => Number(window.mergewave.run('get MusicDirector.intensity')) > 0.7, null, { timeout: 10000 });
  const busy = await matchMusic(page);
  assert.ok(busy.layers.drive.game > 0.05, `the drive at ${busy.layers.drive.game}`);
  assert.ok(busy.layers.pulse.game > calm.layers.pulse.game);
  for (const layer of Object.values(busy.layers)) {
    assert.ok(Math.abs(layer.page - layer.game) < 1e-6, `the page plays ${layer.page}, the game asks ${layer.game}`);
  }

  // An enemy through: the music ducks by 4 dB, and the page's gains go down with it.
  await run(page, 'call GameController.enemyDmgYou 1');
  await page.waitForFunction(() => Number(window.mergewave.run('get MusicDirector.duck')) === 1, null, { polling: 'raf', timeout: 5000 });
  const ducked = await matchMusic(page);
  assert.ok(ducked.layers.bed.game < calm.layers.bed.game * 0.7, `the bed from ${calm.layers.bed.game} to ${ducked.layers.bed.game}`);
  assert.ok(Math.abs(ducked.layers.bed.page - ducked.layers.bed.game) < 1e-6);
  // The gain itself gets there within a few frames.
  await page.waitForFunction(
    () => {
      const bed = window.mergewave.soundGraph().voices.find((v) => v.clip === 'Sounds/music_match/bed');
      return Math.abs(bed.volume - bed.target) < 1e-3;
    },
    null,
    { polling: 'raf', timeout: 5000 },
  );
  // And back up once the hit has sounded.
  await page.waitForFunction(() => Number(window.mergewave.run('get MusicDirector.duck')) === 0, null, { timeout: 5000 });
  const back = await matchMusic(page);
  assert.ok(back.layers.bed.page > ducked.layers.bed.page);
  assert.ok(Math.abs(back.layers.bed.page - back.layers.bed.game) < 1e-6);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a track played once, the wave\'s sting, plays over the match\'s and ends by itself', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await menuWithSound(context);
  await musicPlaying(page, 'menu', 0.5);
  await run(page, 'scene 1\nframe');
  await musicPlaying(page, 'match', 0.5);
  await run(page, 'set GameController.WaveIndex 10\nframe');
  await musicPlaying(page, 'sting_wave', 0.5);
  const sting = (await graph(page)).voices.find((v) => v.clip === 'Sounds/music_sting_wave');
  assert.equal(sting.loop, false);
  assert.deepEqual(sting.route, ['Master/Music', 'Master', 'limiter', 'destination']);
  // About ten seconds with its echoes; the match's track plays on.
  await page.waitForFunction(
    () => {
      const g = window.mergewave.soundGraph();
      return !g.voices.some((v) => v.clip === 'Sounds/music_sting_wave') && g.music.tracks.map((t) => t.name).join() === 'match';
    },
    null,
    { timeout: 20000 },
  );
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
  // Struck one after another, not in phase: the later ones' delays count from their own calls,
  // which a busy machine spreads over a few milliseconds, so the times they are heard are compared.
  const delays = voices.map((v) => v.delay).sort((a, b) => a - b);
  assert.ok(delays[0] === 0, `the first at once, not after ${delays[0]} s`);
  const heard = voices.map((v) => v.startsAt).sort((a, b) => a - b);
  for (let i = 1; i < heard.length; ++i) {
    assert.ok(Math.abs(heard[i] - heard[i - 1] - 0.006) < 0.002, `heard at ${heard.map((t) => (t - heard[0]).toFixed(4)).join(', ')} s`);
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

test('a script in the page is not heard: the music stops and nothing starts', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await menuWithSound(context);
  await musicPlaying(page, 'menu', 0.5);
  await page.evaluate(() => window.mergewave.beginScript('7'));
  await page.waitForFunction(() => {
    const g = window.mergewave.soundGraph();
    return g.voices.length === 0 && g.music.tracks.length === 0;
  });
  const started = await page.evaluate(() => window.mergewave.soundsStarted());
  for (const line of ['store set int privacy 1', 'scene 1', 'frame 0.1 30', 'call WaveSpawner.SpawnEnemy', 'frame 0.1 30', 'scene 0', 'frame', 'call MenuController.PlaySound']) {
    await page.evaluate((l) => window.mergewave.run(l), line);
  }
  await framesLater(page, 10);
  const after = await graph(page);
  assert.deepEqual(after.voices, []);
  assert.deepEqual(after.music.tracks, []);
  assert.equal(await page.evaluate(() => window.mergewave.soundsStarted()), started);
  assert.deepEqual(errors, []);
  await context.close();
});

// Bit for bit: the renderer does its own arithmetic in plain IEEE operations, never the
// platform's libm, and every build keeps floating point as written (no contraction, no
// fast-math), so wasm and x86-64 give the same floats; a difference is a fault, not noise.
test('the page renders the same samples as the desktop, bit for bit', async () => {
  assert.ok(existsSync(nativeRenderer), `the desktop's music renderer is built at ${nativeRenderer}`);
  const context = await served.browser.newContext(phone);
  const { page, errors } = await openGame(context, served.server.url);
  const blocks = [
    { track: 'match', rate: 48000, from: 48000 * 7 + 123, count: 4096 },
    { track: 'menu', rate: 44100, from: 0, count: 2048 },
    { track: 'sting_wave', rate: 48000, from: 48000 * 2, count: 4096 },
  ];
  for (const { track, rate, from, count } of blocks) {
    const native = spawnSync(nativeRenderer, ['--track', track, '--rate', String(rate), '--samples', String(from), String(count)]);
    assert.equal(native.status, 0, String(native.stderr));
    const expected = new Float32Array(native.stdout.buffer, native.stdout.byteOffset, native.stdout.length / 4);
    const rendered = await page.evaluate((b) => window.mergewave.renderMusic(b.track, b.rate, b.from, b.count), { track, rate, from, count });
    const pageSamples = Float32Array.from(rendered.samples);
    assert.equal(pageSamples.length, expected.length, track);
    assert.ok(expected.some((x) => Math.abs(x) > 1e-3), `${track} is not silent there`);
    const differing = pageSamples.findIndex((x, i) => !Object.is(x, expected[i]));
    assert.equal(differing, -1, `${track} at ${rate} Hz differs at sample ${differing}: ${pageSamples[differing]} in the page, ${expected[differing]} natively`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// A WAV file of ours: 16-bit mono PCM, its rate and its samples.
function readWav(path) {
  const bytes = readFileSync(path);
  assert.equal(bytes.toString('latin1', 0, 4), 'RIFF', path);
  let rate = 0;
  for (let at = 12; at + 8 <= bytes.length; at += 8 + bytes.readUInt32LE(at + 4)) {
    const chunk = bytes.toString('latin1', at, at + 4);
    if (chunk === 'fmt ') {
      assert.deepEqual([bytes.readUInt16LE(at + 8), bytes.readUInt16LE(at + 10), bytes.readUInt16LE(at + 22)], [1, 1, 16], `${path} is 16-bit mono PCM`);
      rate = bytes.readUInt32LE(at + 12);
    } else if (chunk === 'data') {
      const samples = [];
      for (let i = 0; i < bytes.readUInt32LE(at + 4); i += 2) {
        samples.push(bytes.readInt16LE(at + 8 + i));
      }
      return { rate, samples };
    }
  }
  throw new Error(`${path} has no samples`);
}

// The page makes its effects with the synthesiser that made the desktop's WAV files, in wasm
// with its own libm: what it plays must be those files' 16 bits, every one, at their rate.
test('the page makes every effect the desktop plays, sample for sample as its WAV file', async () => {
  const context = await served.browser.newContext(phone);
  const { page, errors } = await openGame(context, served.server.url);
  await page.waitForFunction(() => window.mergewave.soundEffects().state === 'ready');
  const folder = join(repository, 'assets/Sounds');
  const files = readdirSync(folder).filter((f) => f.endsWith('.wav'));
  assert.ok(files.length > 0);
  assert.equal((await page.evaluate(() => window.mergewave.soundEffects())).made, files.length, 'as many effects as WAV files');
  for (const file of files) {
    const clip = `Sounds/${file.slice(0, -'.wav'.length)}`;
    const expected = readWav(join(folder, file));
    const made = await page.evaluate((c) => window.mergewave.effectSamples(c), clip);
    assert.ok(made !== null, `the page made ${clip}`);
    assert.equal(made.rate, expected.rate, `${clip}'s rate`);
    assert.equal(made.samples.length, expected.samples.length, `${clip}'s length`);
    // A browser decodes 16 bits as a sample over 32768; so does the page.
    const differing = made.samples.findIndex((x, i) => x * 32768 !== expected.samples[i]);
    assert.equal(differing, -1, `${clip} differs at sample ${differing}: ${made.samples[differing] * 32768} in the page, ${expected.samples[differing]} in the file`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('an effect played before the effects are made is dropped and counted; once they are, it is heard', async () => {
  const context = await served.browser.newContext(phone);
  // The effects' wasm is held back until the test lets it go.
  let letGo;
  const heldBack = new Promise((resolve) => {
    letGo = resolve;
  });
  let markAsked;
  const asked = new Promise((resolve) => {
    markAsked = resolve;
  });
  await context.route('**/mergewave-effects.wasm', async (route) => {
    markAsked();
    await heldBack;
    await route.continue();
  });
  const { page, errors } = await openGame(context, served.server.url);
  await asked;
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  await page.waitForFunction(() => window.mergewave.soundUnlocked(), null, { timeout: 3000 });
  // Not made yet: on a first visit the effects wait for the service worker, which is fetching
  // the same wasm to keep it.
  assert.ok(['idle', 'making'].includes((await page.evaluate(() => window.mergewave.soundEffects())).state));
  // The accept button's click came before the effects: dropped, like this one.
  const before = await page.evaluate(() => window.mergewave.soundEffects().dropped);
  assert.ok(before >= 1, `the accept button's click was counted (${before})`);
  await run(page, 'call MenuController.PlaySound');
  assert.equal((await page.evaluate(() => window.mergewave.soundEffects())).dropped, before + 1);
  assert.equal(await page.evaluate(() => window.mergewave.soundsStarted()), 0);

  letGo();
  await page.waitForFunction(() => window.mergewave.soundEffects().state === 'ready');
  await run(page, 'call MenuController.PlaySound');
  assert.equal(await page.evaluate(() => window.mergewave.soundsStarted()), 1);
  const effects = await page.evaluate(() => window.mergewave.soundEffects());
  assert.equal(effects.dropped, before + 1, 'nothing dropped once they are made');
  assert.deepEqual(errors, []);
  await context.close();
});
