// Measures what the render scale buys a slower phone, for the README: a busy match on the
// phone's canvas (844 x 390 at 3 device pixels) with the CPU 4x slower, the page's work a frame
// and the frame interval (median and 95th percentile), painted at the canvas's full pixels
// (?scale=1), following the frames (the page as players get it), and with the battery saver, in
// the same run. The render scale needs a few seconds to find its step: each run lets the match
// settle before it measures. node tests/web/render_scale_budget.mjs [--json FILE]
import { writeFileSync } from 'node:fs';

import { launchBrowser, openGame, phone, run, startServer } from './harness.mjs';

const kThrottling = 4;
const kSettleMs = 12000;
const kMeasureMs = 10000;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// A tower on every cell, and enemies that do not die spread along the road (as budgets.mjs
// makes its busy match).
function busyMatchScript(cells, saving) {
  const lines = [
    'call MenuController.openUrl 4',
    `store set int Settings.BatterySaver ${saving ? 1 : 0}`,
    'store set int Settings.TipsDone 3',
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

// The frames of the next `milliseconds`, and the render scales they were painted at.
async function framesOver(page, milliseconds) {
  const before = await page.evaluate(() => window.mergewave.framesCounted());
  const scales = [];
  for (let waited = 0; waited < milliseconds; waited += 500) {
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
    scales.push(await page.evaluate(() => window.mergewave.renderScale()));
  }
  const [counted, allWork, allIntervals] = await page.evaluate(() => [window.mergewave.framesCounted(), window.mergewave.frameWork(), window.mergewave.frameIntervals()]);
  const drawn = Math.max(1, Math.min(counted - before, allWork.length));
  const work = allWork.slice(-drawn);
  const intervals = allIntervals.slice(-drawn);
  return {
    frames: drawn,
    seconds: milliseconds / 1000,
    work: { median: percentile(work, 50), p95: percentile(work, 95) },
    interval: { median: percentile(intervals, 50), p95: percentile(intervals, 95) },
    scales: [Math.min(...scales), Math.max(...scales)],
  };
}

async function busyMatch(browser, url, { saving = false } = {}) {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, url);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: kThrottling });
  const cells = Number(await run(page, 'scene 1\ncount #TowerCell'));
  await run(page, busyMatchScript(cells, saving));
  const settling = await framesOver(page, kSettleMs);
  const steady = await framesOver(page, kMeasureMs);
  const [towers, enemies] = (await run(page, 'count TowerDisplay\ncount EnemyController')).trim().split('\n').map(Number);
  const canvas = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
  await context.close();
  return { settling, ...steady, towers, enemies, canvas };
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const runs = [
    { name: 'full pixels (?scale=1)', ...(await busyMatch(browser, `${server.url}?scale=1`)) },
    { name: 'render scale following the frames', ...(await busyMatch(browser, server.url)) },
    { name: 'battery saver', ...(await busyMatch(browser, server.url, { saving: true })) },
  ];
  for (const r of runs) {
    // Frames a second over the measured window: the intervals' median hides the long ones.
    const fps = r.frames / r.seconds;
    console.log(
      `busy match, phone, CPU ${kThrottling}x slower, ${r.name}: interval median ${r.interval.median.toFixed(1)} ms ` +
        `(95th percentile ${r.interval.p95.toFixed(1)}), work median ${r.work.median.toFixed(2)} ms (95th percentile ${r.work.p95.toFixed(2)}), ` +
        `${fps.toFixed(1)} frames a second over ${r.seconds} s; scale ${r.scales[0]}-${r.scales[1]}, canvas ${r.canvas[0]} x ${r.canvas[1]} at the end; ` +
        `while settling: interval median ${r.settling.interval.median.toFixed(1)} ms, scale ${r.settling.scales[0]}-${r.settling.scales[1]}; ` +
        `${r.towers} towers, ${r.enemies} enemies`,
    );
  }
  const jsonAt = process.argv.indexOf('--json');
  if (jsonAt > 0 && process.argv[jsonAt + 1]) {
    writeFileSync(process.argv[jsonAt + 1], JSON.stringify(runs, null, 2));
  }
} finally {
  await browser.close();
  server.stop();
}
