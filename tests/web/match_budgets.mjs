// Measures the page over whole matches, on a phone's canvas (844 x 390 at 3 device pixels),
// against its budgets, and prints what it found:
//   busy      a match with a tower on every cell and enemies that do not die kept at about two
//             hundred on the road, for MINUTES minutes (5 unless --minutes says otherwise), at
//             1x and at 4x CPU throttling: for every 30 s the page's work a frame (all its
//             animation-frame callbacks together) and the frame interval, median and 95th
//             percentile, the module's memory and the caches' bytes at its end; then the first
//             minute against the last. The measuring probe (measuring.mjs) takes them the same
//             way in every build, one older than the tests' hooks too
//   sensible  the sensible scripted player's whole match (tests/scripts/sensible_player.mw),
//             three of its frames for every frame the page paints, measured the same way; what
//             it printed is checked against the desktop runner's output beside it
//   start     navigation to the first frame, fresh contexts, at 1x and 4x
//   download  every file the page and its service worker fetch, gzipped at level 9
// With --reference FOLDER (another build's page) each is measured on it too, at the same time
// in a browser of its own, and printed beside. Every line notes the machine's load.
//   node tests/web/match_budgets.mjs [--minutes N] [--sensible-minutes N] [--reference FOLDER]
//                                    [--only busy,sensible,start,download] [--throttling 1,4]
//                                    [--json FILE]
// Exits 1 when a budget of this build is missed.
import { readFileSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';

import { builtPage, launchBrowser, openGame, phone, repository, run, startServer } from './harness.mjs';
import { busyMatchScript, downloadSize, firstFrames, measuringProbe, percentile, slowCpu, summary } from './measuring.mjs';

const kBudget = {
  downloadBytes: 600 * 1000,
  firstFrameMs: { 1: 150, 4: 400 },
  workMedianMs: 3,
  workP95Ms: 5,
  // The last minute's work median within this share of the first's.
  workDrift: 0.1,
  intervalP95Ms: 17.5,
  // The atlas's pages and the pictures of texts together.
  cacheBytes: 24 * 1000 * 1000,
  throttledIntervalMedianMs: 16.7,
  throttledIntervalP95Ms: 25,
};
const kWindowSeconds = 30;
// Enemies are topped up each second towards this many, a few at a time, so they stay spread
// along the road as the first ones reach its end.
const kEnemiesWanted = 200;
const kEnemiesAddedAtMost = 8;
const kSensibleFramesPerPaint = 3;
const kStarts = 5;

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && args[at + 1] !== undefined ? args[at + 1] : fallback;
};
const minutes = Number(option('--minutes', '5'));
const sensibleMinutes = Number(option('--sensible-minutes', 'Infinity'));
const referenceFolder = option('--reference', null);
const only = new Set(option('--only', 'download,start,busy,sensible').split(','));
const throttlings = option('--throttling', '1,4').split(',').map(Number);
const jsonFile = option('--json', null);

const load = () => loadavg()[0].toFixed(1);
const ms = (v) => (Number.isFinite(v) ? v.toFixed(2) : '-');
const mib = (bytes) => (bytes / (1024 * 1024)).toFixed(1);
const mb = (bytes) => (bytes / 1e6).toFixed(1);

// The frames drawn since the last call, as the measuring probe saw them.
function frameFollower(page) {
  return async () => {
    const { work, intervals } = await page.evaluate(() => window.measuringProbe.frames());
    return { work, intervals };
  };
}

// The game on a phone's canvas with the measuring probe in it, the CPU `throttling` times
// slower from before it loads.
async function openMeasured(browser, url, throttling = 1) {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, url, {
    beforeNavigation: async (p) => {
      await p.addInitScript(measuringProbe);
      await slowCpu(context, p, throttling);
    },
  });
  return { context, page };
}

// What the page's caches hold, in bytes: the atlas's pages and the pictures of texts (null on
// a build without the hooks that tell).
function cachesHeld(page) {
  return page.evaluate(() => {
    const api = window.mergewave;
    if (typeof api.atlasHeld !== 'function' || typeof api.textPicturePixels !== 'function') {
      return null;
    }
    const atlas = api.atlasHeld();
    return { atlas: atlas.bytes, atlasCap: atlas.cap, texts: api.textPicturePixels() * 4 };
  });
}

// Frames of the page in windows of kWindowSeconds, until `seconds` have passed or `done()`
// says so; `eachSecond()` keeps the match going meanwhile and says what to note.
async function measureWindows(page, seconds, eachSecond, done = async () => false) {
  const follow = frameFollower(page);
  await follow();
  const windows = [];
  const all = { work: [], intervals: [] };
  let current = { work: [], intervals: [] };
  const started = Date.now();
  let noted = {};
  for (;;) {
    await page.waitForTimeout(1000);
    noted = await eachSecond();
    const frames = await follow();
    current.work.push(...frames.work);
    current.intervals.push(...frames.intervals);
    const elapsed = (Date.now() - started) / 1000;
    const finished = elapsed >= seconds || (await done());
    if (elapsed >= (windows.length + 1) * kWindowSeconds || finished) {
      windows.push({
        endsAt: Math.round(elapsed),
        work: summary(current.work),
        interval: summary(current.intervals),
        heapBytes: await page.evaluate(() => window.measuringProbe.memoryBytes()),
        caches: await cachesHeld(page),
        load: load(),
        ...noted,
      });
      all.work.push(...current.work);
      all.intervals.push(...current.intervals);
      current = { work: [], intervals: [] };
    }
    if (finished) {
      break;
    }
  }
  return { windows, work: summary(all.work), interval: summary(all.intervals), ...firstAndLastMinutes(windows) };
}

// The first minute's windows against the last minute's: work median and the module's memory
// at their ends.
function firstAndLastMinutes(windows) {
  const perMinute = Math.max(1, Math.round(60 / kWindowSeconds));
  const first = windows.slice(0, perMinute);
  const last = windows.slice(-perMinute);
  const medianOf = (ws) => percentile(ws.map((w) => w.work.median), 50);
  return {
    firstMinute: { workMedian: medianOf(first), heapBytes: first[first.length - 1]?.heapBytes },
    lastMinute: { workMedian: medianOf(last), heapBytes: last[last.length - 1]?.heapBytes },
  };
}

async function busyMatch(browser, url, throttling) {
  const { context, page } = await openMeasured(browser, url, throttling);
  const cells = Number(await run(page, 'scene 1\ncount #TowerCell'));
  await run(page, busyMatchScript(cells));
  const topUp = async () => {
    const enemies = Number(await run(page, 'count #Enemy'));
    const wanted = Math.min(kEnemiesAddedAtMost, kEnemiesWanted - enemies);
    if (wanted > 0) {
      await run(page, 'call WaveSpawner.SpawnEnemy\n'.repeat(wanted));
    }
    return { enemies, towers: cells };
  };
  const measured = await measureWindows(page, minutes * 60, topUp);
  await context.close();
  return measured;
}

// The sensible player's script, three of its frames a paint: `frame DT N` is N frames of one
// each, and `until` a frame at a time with its condition read after each, printing what the
// runner prints.
function startSensiblePlayer({ lines, framesPerPaint }) {
  const d = { printed: '', line: 0, pending: null, framesRun: 0, done: false, error: null };
  window.sensiblePlayer = d;
  const api = window.mergewave;
  const holds = (value, op, wanted) => {
    const [a, b] = [Number(value), Number(wanted)];
    const numeric = !Number.isNaN(a) && !Number.isNaN(b);
    const [x, y] = numeric ? [a, b] : [value, wanted];
    return { '==': x === y, '!=': x !== y, '<': x < y, '<=': x <= y, '>': x > y, '>=': x >= y }[op];
  };
  function step() {
    try {
      let frames = 0;
      while (frames < framesPerPaint && !d.done) {
        if (d.pending !== null) {
          const p = d.pending;
          api.run(p.dt === null ? 'frame' : `frame ${p.dt}`);
          frames += 1;
          d.framesRun += 1;
          p.ran += 1;
          if (p.until) {
            if (holds(api.run(`get ${p.path}`).trim(), p.op, p.value)) {
              d.printed += `${p.ran}\n`;
              d.pending = null;
            } else if (p.ran >= p.left) {
              throw new Error(`until ${p.path} never held in ${p.left} frames`);
            }
          } else if (p.ran >= p.left) {
            d.pending = null;
          }
          continue;
        }
        if (d.line >= lines.length) {
          d.done = true;
          break;
        }
        const line = lines[d.line++];
        const words = line.trim().split(/\s+/);
        if (words[0] === 'frame') {
          d.pending = { until: false, dt: words[1] ?? null, left: Number(words[2] ?? 1), ran: 0 };
        } else if (words[0] === 'until') {
          d.pending = { until: true, path: words[1], op: words[2], value: words[3], left: Number(words[4] ?? 1000000), dt: words[5] ?? null, ran: 0 };
        } else {
          d.printed += api.run(line);
        }
      }
    } catch (e) {
      d.error = String(e);
      d.done = true;
    }
    if (!d.done) {
      requestAnimationFrame(step);
    }
  }
  api.beginScript('0');
  requestAnimationFrame(step);
}

async function sensibleMatch(browser, url) {
  const script = readFileSync(join(repository, 'tests/scripts/sensible_player.mw'), 'utf8');
  const expected = readFileSync(join(repository, 'tests/scripts/sensible_player.out'), 'utf8');
  const lines = script.split('\n').filter((l) => l.trim() !== '' && !l.trim().startsWith('#'));
  const { context, page } = await openMeasured(browser, url);
  await page.evaluate(startSensiblePlayer, { lines, framesPerPaint: kSensibleFramesPerPaint });
  const state = () => page.evaluate(() => ({ framesRun: window.sensiblePlayer.framesRun, done: window.sensiblePlayer.done }));
  const measured = await measureWindows(page, sensibleMinutes * 60, async () => ({ framesRun: (await state()).framesRun }), async () => (await state()).done);
  const end = await page.evaluate(() => ({ printed: window.sensiblePlayer.printed, error: window.sensiblePlayer.error, done: window.sensiblePlayer.done, framesRun: window.sensiblePlayer.framesRun }));
  await context.close();
  const whole = end.done && end.error === null;
  return { ...measured, framesRun: end.framesRun, whole, error: end.error, sameAsDesktop: whole ? end.printed === expected : null };
}

// `measure(browser, url)` on this build and the reference at the same time, each in its own
// browser.
async function bothBuilds(targets, measure) {
  return Promise.all(targets.map((t) => measure(t.browser, t.url)));
}

function windowLine(w) {
  const caches = w.caches === null ? '' : `, caches ${mb(w.caches.atlas + w.caches.texts)} MB (atlas ${mb(w.caches.atlas)}, texts ${mb(w.caches.texts)})`;
  return `work ${ms(w.work.median)} / ${ms(w.work.p95)} ms, interval ${ms(w.interval.median)} / ${ms(w.interval.p95)} ms, module ${mib(w.heapBytes)} MiB${caches}`;
}

function printMatch(title, results, names) {
  console.log(`${title} (work and interval: median / 95th percentile):`);
  const count = Math.max(...results.map((r) => r.windows.length));
  for (let i = 0; i < count; ++i) {
    const parts = results.map((r, k) => {
      const w = r.windows[i];
      if (w === undefined) {
        return `${names[k]}: -`;
      }
      const extra = w.enemies !== undefined ? `, ${w.enemies} enemies` : w.framesRun !== undefined ? `, frame ${w.framesRun}` : '';
      return `${names[k]}: ${windowLine(w)}${extra}`;
    });
    const at = results.find((r) => r.windows[i])?.windows[i];
    console.log(`  ${String(at.endsAt).padStart(4)} s (load ${at.load})  ${parts.join('  |  ')}`);
  }
  results.forEach((r, k) => {
    console.log(
      `  ${names[k]}, whole: work ${ms(r.work.median)} / ${ms(r.work.p95)} ms over ${r.work.frames} frames, interval ${ms(r.interval.median)} / ${ms(r.interval.p95)} ms; ` +
        `first minute's work median ${ms(r.firstMinute.workMedian)} ms, last minute's ${ms(r.lastMinute.workMedian)} ms; ` +
        `module ${mib(r.firstMinute.heapBytes)} MiB after the first minute, ${mib(r.lastMinute.heapBytes)} MiB at the end`,
    );
  });
}

const targets = [{ name: 'this build', folder: builtPage }];
if (referenceFolder !== null) {
  targets.push({ name: 'reference', folder: referenceFolder });
}
for (const t of targets) {
  t.server = await startServer(t.folder);
  t.url = t.server.url;
  t.browser = await launchBrowser();
}
const names = targets.map((t) => t.name);
const report = { load: { start: load() } };
const missed = [];
try {
  if (only.has('download')) {
    report.download = targets.map((t) => downloadSize(t.folder));
    console.log(`download, gzipped at level 9: ${report.download.map((d, k) => `${names[k]} ${(d.total / 1000).toFixed(1)} kB in ${d.sizes.length} files`).join(', ')}`);
    for (const { file, gzipped } of report.download[0].sizes) {
      console.log(`  ${(gzipped / 1000).toFixed(1).padStart(7)} kB  ${file}`);
    }
    if (report.download[0].total > kBudget.downloadBytes) {
      missed.push('download');
    }
  }
  if (only.has('start')) {
    report.start = {};
    for (const throttling of [1, 4]) {
      const times = await bothBuilds(targets, (browser, url) => firstFrames(browser, url, { starts: kStarts, throttling }));
      report.start[throttling] = times;
      console.log(
        `first frame at ${throttling}x CPU (load ${load()}): ` +
          times.map((t, k) => `${names[k]} median ${percentile(t, 50).toFixed(0)} ms (${t.map((v) => v.toFixed(0)).join(', ')})`).join(', '),
      );
      if (percentile(times[0], 50) > kBudget.firstFrameMs[throttling]) {
        missed.push(`first frame at ${throttling}x`);
      }
    }
  }
  if (only.has('busy')) {
    report.busy = {};
    for (const throttling of throttlings) {
      const results = await bothBuilds(targets, (browser, url) => busyMatch(browser, url, throttling));
      report.busy[throttling] = results;
      printMatch(`busy match, ${minutes} minutes at ${throttling}x CPU`, results, names);
      const r = results[0];
      if (throttling === 1) {
        if (r.work.median > kBudget.workMedianMs || r.work.p95 > kBudget.workP95Ms) {
          missed.push('busy match work');
        }
        if (Math.abs(r.lastMinute.workMedian - r.firstMinute.workMedian) > kBudget.workDrift * r.firstMinute.workMedian) {
          missed.push('busy match work, last minute against the first');
        }
        if (r.interval.p95 > kBudget.intervalP95Ms) {
          missed.push('busy match frame interval');
        }
      } else if (r.interval.median > kBudget.throttledIntervalMedianMs + 0.05 || r.interval.p95 > kBudget.throttledIntervalP95Ms) {
        missed.push(`busy match frame interval at ${throttling}x`);
      }
      if (r.windows.some((w) => w.caches !== null && w.caches.atlas + w.caches.texts > kBudget.cacheBytes)) {
        missed.push(`caches past ${mb(kBudget.cacheBytes)} MB at ${throttling}x`);
      }
      if (r.lastMinute.heapBytes > r.firstMinute.heapBytes) {
        missed.push(`module memory grew after the first minute at ${throttling}x`);
      }
    }
  }
  if (only.has('sensible')) {
    const results = await bothBuilds(targets, sensibleMatch);
    report.sensible = results;
    printMatch(`the sensible player's match, ${kSensibleFramesPerPaint} frames a paint`, results, names);
    results.forEach((r, k) => {
      console.log(
        `  ${names[k]}: ${r.framesRun} frames, ${r.whole ? 'the whole match' : r.error ?? 'stopped early'}` +
          `${r.sameAsDesktop === null ? '' : r.sameAsDesktop ? ', printed what the desktop runner prints' : ', PRINTED OTHER THAN THE DESKTOP RUNNER'}`,
      );
    });
    if (results[0].sameAsDesktop === false || results[0].error !== null) {
      missed.push("the sensible player's match");
    }
  }
  report.load.end = load();
  console.log(`load at the start ${report.load.start}, at the end ${report.load.end} on ${cpus().length} cores`);
  if (jsonFile !== null) {
    writeFileSync(jsonFile, JSON.stringify(report, null, 2));
  }
  if (missed.length > 0) {
    console.log(`budgets missed: ${missed.join(', ')}`);
    process.exitCode = 1;
  } else {
    console.log('budgets: all met');
  }
} finally {
  for (const t of targets) {
    await t.browser.close();
    t.server.stop();
  }
}
