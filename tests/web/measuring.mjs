// What the page's measuring scripts share: percentiles, what the page costs to download, the
// first frame after navigation, and a match made busy at once.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { openGame, phone } from './harness.mjs';

export function percentile(values, p) {
  if (values.length === 0) {
    return NaN;
  }
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// Every file the page and its service worker fetch (build-info.js names them), each gzipped
// at level 9.
export function downloadSize(folder) {
  const source = readFileSync(join(folder, 'build-info.js'), 'utf8');
  const files = JSON.parse(
    source
      .slice(source.indexOf('['), source.lastIndexOf(']') + 1)
      .replace(/,(\s*)\]/, '$1]'),
  );
  const sizes = ['sw.js', ...files].map((file) => {
    const path = join(folder, file === './' ? 'index.html' : file);
    return { file, gzipped: gzipSync(readFileSync(path), { level: 9 }).length };
  });
  return { sizes, total: sizes.reduce((sum, s) => sum + s.gzipped, 0) };
}

// Milliseconds from navigation to the first frame, for `starts` fresh contexts (nothing
// cached, no service worker yet), the CPU `throttling` times slower from before navigation.
export async function firstFrames(browser, url, { starts = 5, throttling = 1 } = {}) {
  const times = [];
  for (let i = 0; i < starts; ++i) {
    const context = await browser.newContext(phone);
    const { page } = await openGame(context, url, { beforeNavigation: (p) => slowCpu(context, p, throttling) });
    times.push(await page.evaluate(() => window.mergewave.firstFrameMilliseconds()));
    await context.close();
  }
  return times;
}

// The page's CPU `throttling` times slower (1: as it is).
export async function slowCpu(context, page, throttling) {
  if (throttling > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  }
}

// A tower on every cell, and enemies that do not die spread along the road.
export function busyMatchScript(cells) {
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

// Median, 95th percentile and the slowest of some frames' figures.
export function summary(values) {
  return { median: percentile(values, 50), p95: percentile(values, 95), slowest: Math.max(...values), frames: values.length };
}

// Put in a page before it loads, the same in every build (a reference build may be older than
// the tests' hooks): the page's work in each animation frame, all its callbacks together, the
// time between frames, and the module's memory, found where the page instantiates its wasm.
// `window.measuringProbe.frames()` hands over the frames finished since it was last asked.
export function measuringProbe() {
  const callbacks = [];
  let lastFrame = null;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((timestamp) => {
      const started = performance.now();
      try {
        callback(timestamp);
      } finally {
        callbacks.push({ timestamp, work: performance.now() - started });
      }
    });
  const memories = [];
  const keepMemories = (result, imports) => {
    const instance = result instanceof WebAssembly.Instance ? result : result.instance;
    const imported = Object.values(imports ?? {}).flatMap((names) => Object.values(names ?? {}));
    for (const value of [...Object.values(instance.exports), ...imported]) {
      if (value instanceof WebAssembly.Memory) {
        memories.push(value);
      }
    }
    return result;
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = (source, imports) => original.call(WebAssembly, source, imports).then((result) => keepMemories(result, imports));
  }
  window.measuringProbe = {
    frames() {
      // The callbacks of the frame still going on stay for the next call.
      const open = callbacks.length > 0 ? callbacks[callbacks.length - 1].timestamp : null;
      const finished = callbacks.filter((c) => c.timestamp !== open);
      callbacks.splice(0, finished.length);
      const work = [];
      const intervals = [];
      for (const c of finished) {
        if (c.timestamp === lastFrame) {
          work[work.length - 1] += c.work;
          continue;
        }
        if (lastFrame !== null) {
          intervals.push(c.timestamp - lastFrame);
        }
        lastFrame = c.timestamp;
        work.push(c.work);
      }
      return { work, intervals };
    },
    memoryBytes: () => Math.max(0, ...memories.map((m) => m.buffer.byteLength)),
  };
}
