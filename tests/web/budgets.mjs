// Measures the web build against its budgets and prints what it found:
//   download  every file the page and its service worker fetch, gzipped: under 1 MB in all
//   start     navigation to the first frame on the canvas, on localhost: under 1 s
//   busy      a match with a tower on every cell and a couple of hundred enemies on the road,
//             a real frame (game frame, draw list and canvas) within 8 ms, median of the
//             last frames; the 95th percentile and the slowest are printed beside it
// Exits 1 when a budget is missed. node tests/web/budgets.mjs [--json FILE]
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { builtPage, launchBrowser, openGame, phone, run, startServer } from './harness.mjs';

const kDownloadBudgetBytes = 1000 * 1000;
const kFirstFrameBudgetMs = 1000;
const kBusyFrameBudgetMs = 8;
const kStarts = 5;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function downloadSize() {
  const source = readFileSync(join(builtPage, 'build-info.js'), 'utf8');
  const files = JSON.parse(
    source
      .slice(source.indexOf('['), source.lastIndexOf(']') + 1)
      .replace(/,(\s*)\]/, '$1]'),
  );
  const sizes = ['sw.js', ...files].map((file) => {
    const path = join(builtPage, file === './' ? 'index.html' : file);
    return { file, gzipped: gzipSync(readFileSync(path), { level: 9 }).length };
  });
  return { sizes, total: sizes.reduce((sum, s) => sum + s.gzipped, 0) };
}

async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < kStarts; ++i) {
    // A fresh context each time: nothing cached, no service worker yet.
    const context = await browser.newContext(phone);
    const { page } = await openGame(context, url);
    times.push(await page.evaluate(() => window.mergewave.firstFrameMilliseconds()));
    await context.close();
  }
  return times;
}

// A tower on every cell, and enemies that do not die spread along the road.
function busyMatchScript(cells) {
  const lines = [
    'call MenuController.openUrl 4',
    'scene 1',
    'frame',
    'set GameController.GoldCoins 100000000',
    'set GameController.playerHP 100000000',
    'set WaveSpawner.enemyHealth 1000000000',
  ];
  for (let i = 0; i < cells; ++i) {
    lines.push('call GameController.SetTower1', 'frame', `tap #TowerCell[${i}]`, 'frame');
  }
  for (let group = 0; group < 30; ++group) {
    for (let k = 0; k < 10; ++k) {
      lines.push('call WaveSpawner.SpawnEnemy');
    }
    lines.push('frame 0.016666668 20');
  }
  return lines.join('\n');
}

async function busyFrames(browser, url) {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, url);
  const cells = Number(await run(page, 'scene 1\ncount #TowerCell'));
  await run(page, busyMatchScript(cells));
  // Real frames of the page now, on a canvas of a phone's pixels.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 2500)));
  const work = (await page.evaluate(() => window.mergewave.frameWork())).slice(-150);
  const counted = await run(page, 'count TowerDisplay\ncount #Enemy\ncount Bullet');
  const [towers, enemies, projectiles] = counted.trim().split('\n').map(Number);
  const canvas = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
  await context.close();
  return { work, towers, enemies, projectiles, canvas };
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const download = downloadSize();
  const starts = await firstFrames(browser, server.url);
  const busy = await busyFrames(browser, server.url);

  const report = {
    downloadBytesGzipped: download.total,
    downloadFiles: download.sizes,
    firstFrameMs: { median: percentile(starts, 50), slowest: Math.max(...starts), all: starts },
    busyFrameMs: {
      median: percentile(busy.work, 50),
      p95: percentile(busy.work, 95),
      slowest: Math.max(...busy.work),
      frames: busy.work.length,
    },
    busyMatch: { towers: busy.towers, enemies: busy.enemies, projectiles: busy.projectiles, canvasPixels: busy.canvas },
  };
  console.log(`download: ${(download.total / 1000).toFixed(1)} kB gzipped in ${download.sizes.length} files (budget ${kDownloadBudgetBytes / 1000} kB)`);
  for (const { file, gzipped } of download.sizes) {
    console.log(`  ${(gzipped / 1000).toFixed(1).padStart(7)} kB  ${file}`);
  }
  console.log(`first frame: median ${report.firstFrameMs.median.toFixed(0)} ms, slowest ${report.firstFrameMs.slowest.toFixed(0)} ms of ${kStarts} fresh starts (budget ${kFirstFrameBudgetMs} ms)`);
  console.log(
    `busy frame: median ${report.busyFrameMs.median.toFixed(2)} ms, 95th percentile ${report.busyFrameMs.p95.toFixed(2)} ms, slowest ${report.busyFrameMs.slowest.toFixed(2)} ms over ${busy.work.length} frames ` +
      `with ${busy.towers} towers, ${busy.enemies} enemies, ${busy.projectiles} projectiles on a ${busy.canvas[0]} x ${busy.canvas[1]} canvas (budget ${kBusyFrameBudgetMs} ms)`,
  );
  const jsonAt = process.argv.indexOf('--json');
  if (jsonAt > 0 && process.argv[jsonAt + 1]) {
    writeFileSync(process.argv[jsonAt + 1], JSON.stringify(report, null, 2));
  }

  const missed = [];
  if (download.total >= kDownloadBudgetBytes) {
    missed.push('download');
  }
  if (report.firstFrameMs.median >= kFirstFrameBudgetMs) {
    missed.push('first frame');
  }
  // The typical frame: the slow tail follows whatever else the machine is doing.
  if (report.busyFrameMs.median > kBusyFrameBudgetMs) {
    missed.push('busy frame');
  }
  if (busy.towers < 30 || busy.enemies < 150) {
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
