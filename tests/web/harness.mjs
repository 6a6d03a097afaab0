// What the browser tests share: the built page served on a free loopback port, Debian's
// chromium, phone-like contexts, and the page's own runner.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const builtPage = join(repository, 'build/web/page');
// What only the tests ask of the page (web/test-hooks.js), built beside it and never in it.
export const testHooks = join(repository, 'build/web/test-hooks.js');
// Screenshots and other things to look at after a run.
export const outputFolder = join(repository, 'build/web-test');
mkdirSync(outputFolder, { recursive: true });

const kChromium = process.env.MERGEWAVE_CHROMIUM || '/usr/bin/chromium';

// A landscape phone: 844 x 390 CSS pixels at three device pixels each, touch only.
export const phone = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

// The page in `folder` on a free port; with `log`, the server's list of what it sent
// ("GET /path" lines) is in `sent`.
export async function startServer(folder = builtPage, { log = false } = {}) {
  const child = spawn(process.execPath, [join(repository, 'web/tools/serve.mjs'), folder, '0', ...(log ? ['--log'] : [])], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const sent = [];
  child.stdout.on('data', (data) => {
    for (const line of String(data).split('\n')) {
      const match = /^GET (\S+)$/.exec(line);
      if (match) {
        sent.push(match[1]);
      }
    }
  });
  const url = await new Promise((resolveUrl, reject) => {
    let seen = '';
    child.stdout.on('data', (data) => {
      seen += data;
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(seen);
      if (match) {
        resolveUrl(match[0]);
      }
    });
    child.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
  return { url, sent, stop: () => child.kill() };
}

// For a test file: the page served and a browser open for all its tests, closed after them.
export function servedPageAndBrowser() {
  const served = { server: null, browser: null };
  before(async () => {
    served.server = await startServer();
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    served.server?.stop();
  });
  return served;
}

export function launchBrowser() {
  return chromium.launch({ executablePath: kChromium, args: ['--no-sandbox'] });
}

// A fresh page with the tests' hooks, its errors collected; resolves once the game drew its
// first frame. `beforeNavigation(page)` runs before the page loads (to slow its CPU).
export async function openGame(context, url, { beforeNavigation } = {}) {
  const page = await context.newPage();
  await page.addInitScript({ path: testHooks });
  await beforeNavigation?.(page);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  await page.goto(url);
  await waitForGame(page);
  return { page, errors };
}

export async function waitForGame(page) {
  await page.waitForFunction(() => window.mergewave && window.mergewave.firstFrameMilliseconds() !== null, null, {
    timeout: 15000,
  });
}

// What the runner prints for these lines, run in the page.
export function run(page, lines) {
  return page.evaluate((text) => window.mergewave.run(text), lines);
}

// The value a runner `get` prints, without its line break.
export async function get(page, path) {
  return (await run(page, `get ${path}`)).replace(/\n$/, '');
}

// Resolves once the page has drawn `count` more frames, so that what was asked of the game
// before has been run and painted: a check that nothing happened waits for frames, not time.
export async function framesLater(page, count) {
  const from = await page.evaluate(() => window.mergewave.framesCounted());
  await page.waitForFunction((until) => window.mergewave.framesCounted() >= until, from + count, { polling: 'raf', timeout: 10000 });
}

// Waits, frame after real frame, until `get path` prints `expected`.
export async function waitForValue(page, path, expected, timeout = 5000) {
  const until = Date.now() + timeout;
  let last;
  while (Date.now() < until) {
    last = await get(page, path);
    if (last === expected) {
      return;
    }
    await framesLater(page, 1);
  }
  throw new Error(`${path} is still ${JSON.stringify(last)}, not ${JSON.stringify(expected)}, after ${timeout} ms`);
}

// A finger's tap in the middle of what a selector shows.
export async function tapOn(page, selector) {
  const rect = await page.evaluate((s) => window.mergewave.locate(s), selector);
  await page.touchscreen.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  return rect;
}

// The free cell nearest the middle of the screen that no part of the interface covers.
export async function cellNearTheMiddle(page) {
  const cells = Number(await run(page, 'count #TowerCell'));
  assert.ok(cells > 0, 'the match has board cells');
  return page.evaluate((count) => {
    const middle = { x: window.innerWidth / 2, y: window.innerHeight / 2 };
    let best = null;
    for (let i = 0; i < count; ++i) {
      const at = window.mergewave.locate(`#TowerCell[${i}]`);
      const onScreen = at.x > 0 && at.y > 0 && at.x < window.innerWidth && at.y < window.innerHeight;
      if (!onScreen || window.mergewave.interfaceAt(at.x, at.y) !== null) {
        continue;
      }
      const distance = Math.hypot(at.x - middle.x, at.y - middle.y);
      if (best === null || distance < best.distance) {
        best = { index: i, distance };
      }
    }
    return best === null ? -1 : best.index;
  }, cells);
}

// Resolves after the page's next two animation frames.
export function nextPaints(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// How many of the canvas's pixels differ by more than `levels` in a channel between what it
// shows and the same frame painted again whole, and where.
export function repaintedWholeDifference(page, levels) {
  return page.evaluate((most) => {
    const canvas = document.getElementById('game');
    const context = canvas.getContext('2d');
    const before = context.getImageData(0, 0, canvas.width, canvas.height).data;
    window.mergewave.paintLastFrameWhole();
    const after = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    const box = { left: canvas.width, top: canvas.height, right: 0, bottom: 0 };
    for (let i = 0; i < after.length; i += 4) {
      if (Math.max(Math.abs(after[i] - before[i]), Math.abs(after[i + 1] - before[i + 1]), Math.abs(after[i + 2] - before[i + 2])) > most) {
        ++differing;
        const x = (i / 4) % canvas.width;
        const y = Math.floor(i / 4 / canvas.width);
        box.left = Math.min(box.left, x);
        box.top = Math.min(box.top, y);
        box.right = Math.max(box.right, x + 1);
        box.bottom = Math.max(box.bottom, y + 1);
      }
    }
    return { share: differing / (after.length / 4), differing, box };
  }, levels);
}
