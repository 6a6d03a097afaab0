// The runner in the page prints what `mergewave script` prints on the desktop, for the same
// script: same seed and inputs, same game, whatever the platform.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, openGame, phone, repository, startServer } from './harness.mjs';

const native = process.env.MERGEWAVE_NATIVE || join(repository, 'build/mergewave');

let server;
let browser;

before(async () => {
  assert.ok(existsSync(native), `the desktop game is built at ${native} (MERGEWAVE_NATIVE names another)`);
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// Standard output and standard error as one, in the order printed, like a terminal shows them.
function runNatively(scriptText) {
  const result = spawnSync('/bin/sh', ['-c', '"$0" script 2>&1', native], { input: scriptText, encoding: 'utf8' });
  return { printed: result.stdout, status: result.status };
}

// Line after line, each in a call of its own, as a tool driving the page would; the page runs
// no frames of its own in between.
async function runInPage(scriptText, seed) {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await page.evaluate((s) => window.mergewave.beginScript(s), seed);
  const lines = scriptText.split('\n');
  if (lines[lines.length - 1] === '') {
    lines.pop();
  }
  let printed = '';
  for (const line of lines) {
    printed += await page.evaluate((l) => window.mergewave.run(l), line);
    if ((await page.evaluate(() => window.mergewave.status())) === 2) {
      break; // where the desktop runner stops
    }
  }
  const status = await page.evaluate(() => window.mergewave.status());
  assert.deepEqual(errors, []);
  await context.close();
  return { printed, status };
}

// merging.mw and main_menu.mw read the game's own log lines (a sale's price, a pack bought).
const scripts = ['match_start.mw', 'combat.mw', 'build_mode.mw', 'merging.mw', 'main_menu.mw', 'interface_requests.mw', 'failed_expectation.mw', 'unknown_scene.mw', 'difficulty_levels.mw'];

for (const name of scripts) {
  test(`${name} prints the same in the page as on the desktop`, async () => {
    const text = readFileSync(join(repository, 'tests/scripts', name), 'utf8');
    const desktop = runNatively(text);
    const web = await runInPage(text, '0');
    assert.equal(web.printed, desktop.printed);
    assert.equal(web.status, desktop.status);
  });
}

test('a seed given to the page matches the desktop runner with the same seed', async () => {
  const text = 'seed 7\nscene 1\nframe\nget GameController.CostEnergyCoins\nuntil WaveSpawner.currentEnemy == 3\nget #Enemy[2].position\n';
  const desktop = runNatively(text);
  const web = await runInPage(text.replace('seed 7\n', ''), '7');
  assert.equal(web.printed, desktop.printed);
  assert.equal(desktop.status, 0);
});
