// Lighthouse on the built page, served with gzip, in Debian's chromium: the mobile and the
// desktop profile, the four category scores and the figures behind performance. Prints them;
// exits 1 when mobile performance is under 90, its total blocking time 200 ms or more, or
// accessibility or best practices under 100.
//   node tests/web/lighthouse.mjs [--json FILE]
import { writeFileSync } from 'node:fs';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

import { startServer } from './harness.mjs';

const kChromium = process.env.MERGEWAVE_CHROMIUM || '/usr/bin/chromium';
const kCategories = ['performance', 'accessibility', 'best-practices', 'seo'];

// What blocks the page: the few longest tasks Lighthouse saw, and whose script they ran.
function longestTasks(lhr) {
  const items = lhr.audits['long-tasks']?.details?.items ?? [];
  return [...items]
    .sort((a, b) => b.duration - a.duration)
    .slice(0, 4)
    .map((t) => ({ durationMs: t.duration, startMs: t.startTime, source: String(t.url ?? '').split('/').pop() || 'the browser' }));
}

const server = await startServer();
// The sandbox needs a user without root's rights; as root, chromium runs without it.
const flags = ['--headless=new', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
const chrome = await chromeLauncher.launch({ chromePath: kChromium, chromeFlags: flags });
const report = {};
try {
  for (const [profile, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const result = await lighthouse(server.url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: kCategories }, config);
    const lhr = result.lhr;
    const scores = Object.fromEntries(kCategories.map((c) => [c, Math.round(100 * (lhr.categories[c]?.score ?? 0))]));
    const audit = (name) => lhr.audits[name]?.numericValue ?? NaN;
    const failing = Object.values(lhr.audits)
      .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
      .map((a) => a.id);
    report[profile] = {
      scores,
      totalBlockingTimeMs: audit('total-blocking-time'),
      largestContentfulPaintMs: audit('largest-contentful-paint'),
      firstContentfulPaintMs: audit('first-contentful-paint'),
      speedIndexMs: audit('speed-index'),
      failing,
      longestTasks: longestTasks(lhr),
    };
    console.log(
      `${profile}: performance ${scores.performance}, accessibility ${scores.accessibility}, best practices ${scores['best-practices']}, SEO ${scores.seo}; ` +
        `total blocking time ${report[profile].totalBlockingTimeMs.toFixed(0)} ms, largest contentful paint ${report[profile].largestContentfulPaintMs.toFixed(0)} ms` +
        (failing.length > 0 ? `; failing: ${failing.join(', ')}` : ''),
    );
    if (report[profile].longestTasks.length > 0) {
      console.log(`  longest main-thread tasks: ${report[profile].longestTasks.map((t) => `${t.durationMs.toFixed(0)} ms at ${t.startMs.toFixed(0)} ms (${t.source})`).join(', ')}`);
    }
  }
} finally {
  await chrome.kill();
  server.stop();
}
const jsonAt = process.argv.indexOf('--json');
if (jsonAt > 0 && process.argv[jsonAt + 1]) {
  writeFileSync(process.argv[jsonAt + 1], JSON.stringify(report, null, 2));
}
const mobile = report.mobile;
const missed = [];
if (mobile.scores.performance < 90) missed.push('mobile performance');
if (!(mobile.totalBlockingTimeMs < 200)) missed.push('mobile total blocking time');
if (mobile.scores.accessibility < 100) missed.push('accessibility');
if (mobile.scores['best-practices'] < 100) missed.push('best practices');
console.log(missed.length > 0 ? `lighthouse goals missed: ${missed.join(', ')}` : 'lighthouse goals: all met');
process.exitCode = missed.length > 0 ? 1 : 0;
