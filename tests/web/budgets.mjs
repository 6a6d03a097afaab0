// Measures the web build against its budgets and prints what it found:
//   download  every file the page and its service worker fetch, gzip -9: at most 600 kB in all
//   start     navigation to the first frame on the canvas, on localhost: under 1 s
//   busy      a match with a tower on every cell and a couple of hundred enemies on the road,
//             on a phone's canvas (844 x 390 at 3 device pixels) and at 1920 x 1080: the
//             page's work a frame (game frame, draw list, commands, canvas calls) under 4 ms
//             and the frame interval at 16.7 ms, medians of the frames of 3 s of the match
//             going on, with sprites from the atlas pages; the 2.5 s before, while the atlas
//             takes in the pictures of a match that became busy at once, are reported beside;
//             the shape-by-shape path (?draw=shapes) is measured beside it in the same run,
//             and both again at 4x CPU throttling, for the record
//   music     for the record: how fast the page's music worker renders a track, and the same
//             busy match on the phone with its music playing (first touch), the page's work a
//             frame and the frames the music's worklet went without
// Exits 1 when a budget is missed. node tests/web/budgets.mjs [--json FILE]
import { writeFileSync } from 'node:fs';

import { builtPage, launchBrowser, openGame, phone, run, startServer, tapOn } from './harness.mjs';
import { busyMatchScript, downloadSize, firstFrames, percentile, slowCpu, summary } from './measuring.mjs';

const kDownloadBudgetBytes = 600 * 1000;
const kFirstFrameBudgetMs = 1000;
const kBusyFrameBudgetMs = 4;
// A display's frame, with a little room for the timer's jitter.
const kFrameIntervalBudgetMs = 17.5;
const desktop = { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 };
const kStarts = 5;
const kFillingMs = 2500;
const kSteadyMs = 3000;

// The frames the page draws in the next `milliseconds`: their work and intervals.
async function framesOver(page, milliseconds) {
  const before = await page.evaluate(() => window.mergewave.framesCounted());
  await page.evaluate((ms) => new Promise((resolve) => setTimeout(resolve, ms)), milliseconds);
  const [counted, allWork, allIntervals] = await page.evaluate(() => [
    window.mergewave.framesCounted(),
    window.mergewave.frameWork(),
    window.mergewave.frameIntervals(),
  ]);
  const drawn = Math.max(1, counted - before);
  const work = allWork.slice(-drawn);
  const intervals = allIntervals.slice(-drawn);
  return { work: summary(work), interval: summary(intervals) };
}

async function busyFrames(browser, url, device, throttling) {
  const context = await browser.newContext(device);
  const { page } = await openGame(context, url);
  await slowCpu(context, page, throttling);
  const cells = Number(await run(page, 'scene 1\ncount #TowerCell'));
  await run(page, busyMatchScript(cells));
  // Real frames of the page now: first while the atlas takes in every picture of a match that
  // became busy at once, then the match going on.
  const filling = await framesOver(page, kFillingMs);
  const steady = await framesOver(page, kSteadyMs);
  const counted = await run(page, 'count TowerDisplay\ncount #Enemy\ncount Bullet');
  const [towers, enemies, projectiles] = counted.trim().split('\n').map(Number);
  const canvas = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
  await context.close();
  return {
    filling,
    ...steady,
    towers,
    enemies,
    projectiles,
    canvas,
  };
}

// Half a minute of the match's track in the page's own worker, as fast as it goes, and the
// busy match with its music playing.
async function musicCost(browser, url) {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, url);
  const rendering = await page.evaluate(() => window.mergewave.renderMusic('match', 48000, 0, 48000 * 30));
  const seconds = rendering.framesRendered / 48000;
  await tapOn(page, '@Accept Button');
  await page.waitForFunction(() => window.mergewave.soundGraph()?.music.tracks.some((t) => t.name === 'menu' && t.played > 0), null, { timeout: 10000 });
  const cells = Number(await run(page, 'scene 1\ncount #TowerCell'));
  await run(page, busyMatchScript(cells));
  await framesOver(page, kFillingMs);
  const starvedBefore = await page.evaluate(() => window.mergewave.soundGraph().music.tracks.reduce((sum, t) => sum + t.starved, 0));
  const steady = await framesOver(page, kSteadyMs);
  const tracks = await page.evaluate(() => window.mergewave.soundGraph().music.tracks);
  await context.close();
  return {
    renderedSeconds: seconds,
    renderMs: rendering.milliseconds,
    timesRealTime: (seconds * 1000) / rendering.milliseconds,
    busyWithMusic: { ...steady, tracks: tracks.map((t) => t.name), starvedFrames: tracks.reduce((sum, t) => sum + t.starved, 0) - starvedBefore },
  };
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const download = downloadSize(builtPage);
  const starts = await firstFrames(browser, server.url, { starts: kStarts });
  const busy = [];
  for (const [deviceName, device] of [['phone', phone], ['1920x1080', desktop]]) {
    for (const throttling of [1, 4]) {
      for (const [path, query] of [['atlas', ''], ['shapes', '?draw=shapes']]) {
        busy.push({ device: deviceName, throttling, path, ...(await busyFrames(browser, server.url + query, device, throttling)) });
      }
    }
  }

  const music = await musicCost(browser, server.url);

  const report = {
    downloadBytesGzipped: download.total,
    downloadFiles: download.sizes,
    firstFrameMs: { median: percentile(starts, 50), slowest: Math.max(...starts), all: starts },
    busy,
    music,
  };
  console.log(`download: ${(download.total / 1000).toFixed(1)} kB gzipped in ${download.sizes.length} files (budget ${kDownloadBudgetBytes / 1000} kB)`);
  for (const { file, gzipped } of download.sizes) {
    console.log(`  ${(gzipped / 1000).toFixed(1).padStart(7)} kB  ${file}`);
  }
  console.log(`first frame: median ${report.firstFrameMs.median.toFixed(0)} ms, slowest ${report.firstFrameMs.slowest.toFixed(0)} ms of ${kStarts} fresh starts (budget ${kFirstFrameBudgetMs} ms)`);
  for (const b of busy) {
    console.log(
      `busy match, ${b.device} (${b.canvas[0]} x ${b.canvas[1]}), ${b.path}${b.throttling > 1 ? `, CPU ${b.throttling}x slower` : ''}: ` +
        `work median ${b.work.median.toFixed(2)} ms (95th percentile ${b.work.p95.toFixed(2)}, slowest ${b.work.slowest.toFixed(2)}), ` +
        `frame interval median ${b.interval.median.toFixed(1)} ms (95th percentile ${b.interval.p95.toFixed(1)}), over ${b.work.frames} frames; ` +
        `the ${kFillingMs / 1000} s before, as the atlas fills: work median ${b.filling.work.median.toFixed(2)} ms, ` +
        `frame interval median ${b.filling.interval.median.toFixed(1)} ms, over ${b.filling.work.frames} frames; ` +
        `${b.towers} towers, ${b.enemies} enemies, ${b.projectiles} projectiles`,
    );
  }
  console.log(
    `music: ${music.renderedSeconds.toFixed(1)} s of the match's track rendered in ${music.renderMs.toFixed(0)} ms by the page's worker ` +
      `(${music.timesRealTime.toFixed(0)}x real time, ${(100 / music.timesRealTime).toFixed(1)} % of a core while it plays); ` +
      `the busy match on the phone with its music (${music.busyWithMusic.tracks.join(', ')}): work median ${music.busyWithMusic.work.median.toFixed(2)} ms, ` +
      `frame interval median ${music.busyWithMusic.interval.median.toFixed(1)} ms, ${music.busyWithMusic.starvedFrames} frames of music missed`,
  );
  console.log(`budgets for the atlas path without throttling: work ${kBusyFrameBudgetMs} ms, frame interval ${kFrameIntervalBudgetMs} ms`);
  const jsonAt = process.argv.indexOf('--json');
  if (jsonAt > 0 && process.argv[jsonAt + 1]) {
    writeFileSync(process.argv[jsonAt + 1], JSON.stringify(report, null, 2));
  }

  const missed = [];
  if (download.total > kDownloadBudgetBytes) {
    missed.push('download');
  }
  if (report.firstFrameMs.median >= kFirstFrameBudgetMs) {
    missed.push('first frame');
  }
  // The typical frame: the slow tail follows whatever else the machine is doing.
  for (const b of busy.filter((x) => x.path === 'atlas' && x.throttling === 1)) {
    if (b.work.median > kBusyFrameBudgetMs) {
      missed.push(`busy frame work (${b.device})`);
    }
    if (b.interval.median > kFrameIntervalBudgetMs) {
      missed.push(`busy frame interval (${b.device})`);
    }
  }
  if (busy.some((b) => b.towers < 30 || b.enemies < 150)) {
    missed.push('the busy match was not busy');
  }
  if (missed.length > 0) {
    console.log(`budgets missed: ${missed.join(', ')}`);
    process.exitCode = 1;
  } else {
    console.log('budgets: all met');
  }
} finally {
  await browser.close();
  server.stop();
}
