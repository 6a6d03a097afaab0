// Replays between the desktop and the page: the same replays play to the same end in both, a
// file the desktop keeps opens in the page's viewer, and a link the page makes opens on the
// desktop.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { framesLater, launchBrowser, openGame, outputFolder, phone, repository, run, startServer, tapOn, waitForValue } from './harness.mjs';

const native = process.env.MERGEWAVE_NATIVE || join(repository, 'build/mergewave');
const docs = join(repository, 'docs/images');

let server;
let browser;
let folder;

before(async () => {
  assert.ok(existsSync(native), `the desktop game is built at ${native} (MERGEWAVE_NATIVE names another)`);
  server = await startServer();
  browser = await launchBrowser();
  folder = mkdtempSync(join(tmpdir(), 'mergewave-replays-'));
});

after(async () => {
  await browser?.close();
  server?.stop();
});

function nativeRun(args) {
  const result = spawnSync(native, args, { encoding: 'utf8' });
  return { out: result.stdout, err: result.stderr, status: result.status };
}

// Each line `mergewave verify` prints, without the file's name in front.
function verifiedNatively(files) {
  const result = nativeRun(['verify', ...files]);
  return { status: result.status, lines: result.out.trim().split('\n').map((line) => line.slice(line.indexOf(': ') + 2)) };
}

test('replays of the scripted players end alike on the desktop and in the page', async () => {
  const replays = join(folder, 'players');
  const simulated = nativeRun(['simulate', '--matches', '2', '--strategy', 'sensible,merger,simple', '--waves', '6', '--extra', '0', '--seed', '11', '--out', join(folder, 'simulation'), '--replays', replays]);
  assert.equal(simulated.status, 0, simulated.err);
  const files = readdirSync(replays).sort().map((name) => join(replays, name));
  assert.equal(files.length, 6);
  const desktop = verifiedNatively(files);
  assert.equal(desktop.status, 0, desktop.lines.join('\n'));

  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  for (let i = 0; i < files.length; ++i) {
    const bytes = Array.from(readFileSync(files[i]));
    const line = await page.evaluate((b) => window.mergewave.verifyReplay(b), bytes);
    assert.equal(line, desktop.lines[i], files[i]);
    assert.match(line, /: agrees$/);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('replays on Hard and Expert agree alike on the desktop and in the page', async () => {
  const files = [];
  for (const level of ['Hard', 'Expert']) {
    const replays = join(folder, level);
    const simulated = nativeRun(['simulate', '--matches', '1', '--strategy', 'sensible', '--waves', '6', '--extra', '0', '--difficulty', level, '--out', join(folder, `simulation-${level}`), '--replays', replays]);
    assert.equal(simulated.status, 0, simulated.err);
    files.push(...readdirSync(replays).map((name) => join(replays, name)));
  }
  const desktop = verifiedNatively(files);
  assert.equal(desktop.status, 0, desktop.lines.join('\n'));
  assert.match(desktop.lines[0], / on Hard: agrees$/);
  assert.match(desktop.lines[1], / on Expert: agrees$/);
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  for (let i = 0; i < files.length; ++i) {
    const line = await page.evaluate((b) => window.mergewave.verifyReplay(b), Array.from(readFileSync(files[i])));
    assert.equal(line, desktop.lines[i], files[i]);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// The page draws the day's twist as the desktop does: the daily match it plays verifies there.
test("a daily match played in the page has the day's twist and agrees on the desktop", async () => {
  const context = await browser.newContext(phone);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const { page, errors } = await openGame(context, server.url);
  await tapOn(page, '@Accept Button');
  const twist = (await run(page, 'get "@Daily Match Twist.Label"')).trim();
  assert.ok(twist.length > 0);
  await tapOn(page, '@Daily Match Button');
  await waitForValue(page, '"@Level Notice Text.Label"', `Daily twist: ${twist}`);
  await page.screenshot({ path: join(outputFolder, 'daily-twist.png') });
  await waitForValue(page, 'GameController.WaveIndex', '1', 15000);
  await tapOn(page, '@Pause Button');
  await waitForValue(page, '"@Pause Panel.activeInHierarchy"', 'true');
  await tapOn(page, '@Menu Button');
  await page.waitForFunction(() => window.mergewave.cardButton(0) !== null);
  const yes = await page.evaluate(() => window.mergewave.cardButton(0));
  await page.touchscreen.tap(yes.x + yes.width / 2, yes.y + yes.height / 2);
  await waitForValue(page, '"@Replays Button.activeInHierarchy"', 'true');
  await tapOn(page, '@Replays Button');
  await waitForValue(page, '"@Replay Row 1.activeInHierarchy"', 'true');
  await tapOn(page, '@Replay Row 1 Share');
  await page.waitForFunction(() => window.mergewave.lastReplayLink() !== '');
  const link = await page.evaluate(() => window.mergewave.lastReplayLink());
  const inPage = await page.evaluate((l) => window.mergewave.verifyReplay(l), link);
  assert.match(inPage, / on Twist\.\w+: agrees$/);
  assert.deepEqual(errors, []);
  await context.close();

  const saved = join(folder, 'daily-link.txt');
  writeFileSync(saved, link + '\n');
  const desktop = verifiedNatively([saved]);
  assert.equal(desktop.status, 0, desktop.lines.join('\n'));
  assert.equal(desktop.lines[0], inPage);
});

test('a replay file the desktop keeps opens in the page and plays to the recorded end at 8x', async () => {
  const replays = join(folder, 'short');
  nativeRun(['simulate', '--matches', '1', '--strategy', 'sensible', '--waves', '1', '--extra', '0', '--seed', '5', '--out', join(folder, 'short-simulation'), '--replays', replays]);
  const file = join(replays, readdirSync(replays)[0]);
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await page.setInputFiles('input[type=file]', file);
  await page.waitForFunction(() => window.mergewave.viewerState() !== 'none');
  await page.evaluate(() => window.mergewave.pressViewer(4));
  await page.waitForFunction(() => / 8 playing/.test(window.mergewave.viewerState()));
  // A quarter of the way through.
  await page.waitForFunction(
    () => {
      const [played, total] = window.mergewave.viewerState().split(' ')[0].split('/').map(Number);
      return played >= total / 4;
    },
    null,
    { polling: 'raf', timeout: 30000 },
  );
  await page.screenshot({ path: join(outputFolder, 'replay-at-8x.png') });
  await page.waitForFunction(() => window.mergewave.viewerState().includes(' over:'), null, { timeout: 60000 });
  assert.match(await page.evaluate(() => window.mergewave.viewerState()), /over:matched$/);
  await page.screenshot({ path: join(outputFolder, 'replay-over.png') });
  assert.deepEqual(errors, []);
  await context.close();
});

// Leaving from the pause panel shows the progress panel on the way out; the replay's end shows
// the board alone under the viewer's card, with its one way out.
test('a replay of a match left from the pause panel ends on the board under the end card', async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  await tapOn(page, '@Play Button');
  await waitForValue(page, 'GameController.WaveIndex', '1', 15000);
  await tapOn(page, '@Pause Button');
  await waitForValue(page, '"@Pause Panel.activeInHierarchy"', 'true');
  await framesLater(page, 3);
  await tapOn(page, '@Menu Button');
  await page.waitForFunction(() => window.mergewave.cardButton(0) !== null);
  await framesLater(page, 3);
  const yes = await page.evaluate(() => window.mergewave.cardButton(0));
  await page.touchscreen.tap(yes.x + yes.width / 2, yes.y + yes.height / 2);
  await waitForValue(page, '"@Replays Button.activeInHierarchy"', 'true', 10000);
  await framesLater(page, 3);
  await tapOn(page, '@Replays Button');
  await waitForValue(page, '"@Replay Row 1.activeInHierarchy"', 'true');
  await framesLater(page, 3);
  await tapOn(page, '@Replay Row 1 Watch');
  await page.waitForFunction(() => window.mergewave.viewerState() !== 'none');
  await page.evaluate(() => window.mergewave.pressViewer(4));
  await page.waitForFunction(() => window.mergewave.viewerState().includes(' over:'), null, { timeout: 60000 });
  await page.waitForFunction(() => window.mergewave.lastFrameText().includes('Replay over'), null, { polling: 'raf', timeout: 5000 });
  const texts = await page.evaluate(() => window.mergewave.lastFrameText());
  await page.screenshot({ path: join(outputFolder, 'replay-over-left-from-pause.png') });
  assert.equal(texts.split('Close').length - 1, 1, texts);
  assert.ok(!texts.includes('Progress'), texts);
  assert.ok(!texts.includes('Paused'), texts);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a link made in the page opens on the desktop and agrees there', async () => {
  const context = await browser.newContext(phone);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const { page, errors } = await openGame(context, server.url);
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  await tapOn(page, '@Play Button');
  await waitForValue(page, 'GameController.WaveIndex', '1', 15000);
  await tapOn(page, '@Build Tower');
  await waitForValue(page, 'GameController.wantCreate', 'true');
  await tapOn(page, '#TowerCell[0]');
  await waitForValue(page, 'GameController.wantCreate', 'false');
  await tapOn(page, '@Pause Button');
  await waitForValue(page, '"@Pause Panel.activeInHierarchy"', 'true');
  await tapOn(page, '@Menu Button');
  await page.waitForFunction(() => window.mergewave.cardButton(0) !== null);
  const yes = await page.evaluate(() => window.mergewave.cardButton(0));
  await page.touchscreen.tap(yes.x + yes.width / 2, yes.y + yes.height / 2);
  await waitForValue(page, '"@Replays Button.activeInHierarchy"', 'true');
  await tapOn(page, '@Replays Button');
  await waitForValue(page, '"@Replay Row 1.activeInHierarchy"', 'true');
  await page.screenshot({ path: join(outputFolder, 'replays-panel.png') });
  await tapOn(page, '@Replay Row 1 Share');
  await page.waitForFunction(() => window.mergewave.lastReplayLink() !== '');
  const link = await page.evaluate(() => window.mergewave.lastReplayLink());
  assert.ok(link.startsWith(server.url) && link.includes('#replay='), link);
  const inPage = await page.evaluate((l) => window.mergewave.verifyReplay(l), link);
  assert.match(inPage, /: agrees$/);
  assert.deepEqual(errors, []);
  await context.close();

  const saved = join(folder, 'link.txt');
  writeFileSync(saved, link + '\n');
  const desktop = verifiedNatively([saved]);
  assert.equal(desktop.status, 0, desktop.lines.join('\n'));
  assert.equal(desktop.lines[0], inPage);

  // Opened from the link, the page shows the replay at once.
  const again = await browser.newContext(phone);
  const opened = await openGame(again, link);
  await opened.page.waitForFunction(() => window.mergewave.viewerState() !== 'none');
  assert.deepEqual(opened.errors, []);
  await again.close();
});
