// What the page keeps when it goes: a match under way goes on after the page was closed or
// reloaded, from the menu's offer, and pays its gems once; a second tab leaves the game to the
// first; a full storage says so; a backup link brings the progress back to another browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { framesLater, get, openGame, outputFolder, phone, run, servedPageAndBrowser, tapOn, waitForGame, waitForValue } from './harness.mjs';

const served = servedPageAndBrowser();

// The replay the page keeps last, as its bytes.
function lastReplay(page) {
  return page.evaluate(() => {
    const ids = window.localStorage.getItem('mergewave-replays/list').split('\n').filter(Boolean);
    const id = ids[ids.length - 1];
    const bytes = [];
    for (let block = 0; ; ++block) {
      const text = window.localStorage.getItem(`mergewave-replays/${id}/${block}`);
      if (!text) {
        return bytes;
      }
      const base64 = text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4);
      for (const c of atob(base64)) {
        bytes.push(c.charCodeAt(0));
      }
    }
  });
}

async function tapCardButton(page, index) {
  await page.waitForFunction((i) => window.mergewave.cardButton(i) !== null, index, { timeout: 10000 });
  const button = await page.evaluate((i) => window.mergewave.cardButton(i), index);
  await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
}

// Back from the offer, paused where the match stood: the tower bought, the gold it cost.
async function resumeFromTheOffer(page, standing) {
  await tapCardButton(page, 0);
  await waitForValue(page, '"@Pause Panel.activeInHierarchy"', 'true');
  assert.equal(await get(page, 'GameController.SpeedGame'), '0');
  assert.equal(await run(page, 'count TowerDisplay\nget GameController.WaveIndex'), standing);
  await tapOn(page, '@Resume Button');
  await waitForValue(page, 'GameController.SpeedGame', '1');
}

test('a match goes on after the page closed or reloaded mid-match, and pays its gems once', async () => {
  const context = await served.browser.newContext(phone);
  let { page, errors } = await openGame(context, served.server.url);
  await tapOn(page, '@Accept Button');
  // One hit point, so that the first enemy through ends the match soon, at the fastest speed.
  await run(page, 'store set int Gems 40\nstore set int BonusHP -29\nstore set int Settings.GameSpeed 3');
  await tapOn(page, '@Play Button');
  await waitForValue(page, 'GameController.WaveIndex', '1', 15000);
  await tapOn(page, '@Build Tower');
  await waitForValue(page, 'GameController.wantCreate', 'true');
  await tapOn(page, '#TowerCell[0]');
  await waitForValue(page, 'GameController.wantCreate', 'false');
  const standing = '1\n1\n';
  assert.equal(await run(page, 'count TowerDisplay\nget GameController.WaveIndex'), standing);

  // Reloaded, then closed and opened again, each time a while into the match.
  await framesLater(page, 60);
  await page.reload();
  await waitForGame(page);
  await page.waitForFunction(() => window.mergewave.cardButton(0) !== null, null, { timeout: 10000 });
  await page.screenshot({ path: join(outputFolder, 'resume-offer.png') });
  await resumeFromTheOffer(page, standing);
  await framesLater(page, 60);
  assert.deepEqual(errors, []);
  await page.close();
  ({ page, errors } = await openGame(context, served.server.url));
  await resumeFromTheOffer(page, standing);

  await waitForValue(page, 'GameController.EndPopUp.active', 'true', 60000);
  const earned = Number((await get(page, 'GameController.addedGems.text')).replace('Gems: +', ''));
  assert.equal(await run(page, 'store get int Gems'), `${40 + earned}\n`);
  // Closed at game over, before leaving: the match paid and is not offered again.
  await page.reload();
  await waitForGame(page);
  await framesLater(page, 30);
  assert.equal(await page.evaluate(() => window.mergewave.cardButton(0)), null);
  assert.equal(await run(page, 'store get int Gems'), `${40 + earned}\n`);
  // One replay of the whole match, from its first frame to game over, that verifies.
  const line = await page.evaluate((bytes) => window.mergewave.verifyReplay(bytes), await lastReplay(page));
  assert.match(line, new RegExp(`^no recorded result; replayed score \\d+, wave \\d+, ${earned} gems?`), line);
  assert.equal(await page.evaluate(() => window.localStorage.getItem('mergewave-replays/list').split('\n').filter(Boolean).length), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a match left by the player verifies as one replay after it went on twice', async () => {
  const context = await served.browser.newContext(phone);
  let { page, errors } = await openGame(context, served.server.url);
  await tapOn(page, '@Accept Button');
  await run(page, 'store set int Settings.GameSpeed 3');
  await tapOn(page, '@Play Button');
  await waitForValue(page, 'GameController.WaveIndex', '1', 15000);
  await tapOn(page, '@Build Tower');
  await waitForValue(page, 'GameController.wantCreate', 'true');
  await tapOn(page, '#TowerCell[3]');
  await waitForValue(page, 'GameController.wantCreate', 'false');
  for (let i = 0; i < 2; ++i) {
    await framesLater(page, 40);
    await page.close();
    ({ page, errors } = await openGame(context, served.server.url));
    await resumeFromTheOffer(page, '1\n1\n');
  }
  await tapOn(page, '@Pause Button');
  await waitForValue(page, '"@Pause Panel.activeInHierarchy"', 'true');
  await tapOn(page, '@Menu Button');
  await tapCardButton(page, 0);
  await waitForValue(page, '"@Replays Button.activeInHierarchy"', 'true');
  const line = await page.evaluate((bytes) => window.mergewave.verifyReplay(bytes), await lastReplay(page));
  assert.match(line, /^recorded score \d+, wave 1, 0 gems; replayed score \d+, wave 1, 0 gems: agrees$/, line);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a second tab says the game is open elsewhere, and plays once the first has gone', async () => {
  const context = await served.browser.newContext(phone);
  const first = await openGame(context, served.server.url);
  await run(first.page, 'store set int Gems 321');
  const second = await context.newPage();
  await second.goto(served.server.url);
  await second.waitForSelector('#elsewhere', { state: 'visible' });
  assert.equal(await second.isVisible('#play-here'), false);
  assert.equal(await second.evaluate(() => window.mergewave.firstFrameMilliseconds()), null);
  await first.page.close();
  await second.waitForSelector('#play-here', { state: 'visible' });
  await second.click('#play-here');
  await waitForGame(second);
  assert.equal(await second.isVisible('#elsewhere'), false);
  assert.equal(await run(second, 'store get int Gems'), '321\n');
  await context.close();
});

test('a full storage is told apart from a browser that keeps nothing', async () => {
  const context = await served.browser.newContext(phone);
  await context.addInitScript(() => {
    // Room for what is there already, none for more.
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.localStorage.getItem('full') === '1' && key !== 'full') {
        throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
      }
      return setItem.call(this, key, value);
    };
  });
  const { page, errors } = await openGame(context, served.server.url);
  await run(page, 'store set int Gems 55');
  assert.equal(await page.isVisible('#notice'), false);
  await page.evaluate(() => window.localStorage.setItem('full', '1'));
  await run(page, 'store set int Gems 56');
  await page.waitForSelector('#notice', { state: 'visible' });
  assert.match(await page.textContent('#notice'), /storage for this page is full/);
  // Opened again on the full storage, the page still has what it kept.
  await page.reload();
  await waitForGame(page);
  assert.equal(await run(page, 'store get int Gems'), '55\n');
  assert.equal(await page.evaluate(() => window.mergewave.keepsProgress()), true);
  assert.deepEqual(errors, []);
  await context.close();
});

// Progress that outlives a browser clearing it: backed up as a link (and a file), the storage
// cleared, the link opened asks first and, once the player says so, brings every value back,
// and a reload keeps it.
test('a backup link brings the progress back to an empty storage once the player confirms', async () => {
  const context = await served.browser.newContext(phone);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const { page, errors } = await openGame(context, served.server.url);
  await tapOn(page, '@Accept Button');
  await waitForValue(page, '"@Privacy Panel.activeInHierarchy"', 'false');
  const progress = 'store get int Gems\nstore get int MaxScore\nstore get int buy2\nstore get float BonusAttack\nstore get int privacy\n';
  await run(page, 'store set int Gems 1234\nstore set int MaxScore 880\nstore set int buy2 1\nstore set float BonusAttack 30');
  const kept = await run(page, progress);
  assert.equal(kept, '1234\n880\n1\n30\n1\n');
  await tapOn(page, '@Game Settings Button');
  await waitForValue(page, '"@Settings Panel.activeInHierarchy"', 'true');
  const downloaded = page.waitForEvent('download');
  await tapOn(page, '@Back Up Progress Button');
  await page.waitForFunction(() => window.mergewave.lastBackupLink() !== '');
  const link = await page.evaluate(() => window.mergewave.lastBackupLink());
  assert.ok(link.startsWith(served.server.url) && link.includes('#progress='), link);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
  const download = await downloaded;
  assert.match(download.suggestedFilename(), /^mergewave-progress-\d{4}-\d{2}-\d{2}\.mwprogress$/);
  const file = readFileSync(await download.path());
  assert.deepEqual(file, Buffer.from(link.slice(link.indexOf('#progress=') + 10), 'base64url'));
  await tapCardButton(page, 0);
  assert.deepEqual(errors, []);
  // The browser clears the site's storage while the game is closed.
  await page.evaluate(() => window.localStorage.clear());
  await page.close();

  const opened = await openGame(context, link);
  // Asked first, with keeping what is there the first answer: nothing changes until the second.
  await opened.page.waitForFunction(() => window.mergewave.cardButton(1) !== null, null, { timeout: 10000 });
  await framesLater(opened.page, 10);
  assert.equal(await run(opened.page, 'store get int Gems'), '0\n');
  assert.equal(await opened.page.evaluate(() => window.location.hash), '', 'the progress leaves the address');
  await tapCardButton(opened.page, 1);
  await waitForValue(opened.page, 'MenuController.gemsCountMenu.text', '1234');
  assert.equal(await run(opened.page, progress), kept);
  assert.equal(await get(opened.page, '"@Privacy Panel.activeInHierarchy"'), 'false');
  await opened.page.reload();
  await waitForGame(opened.page);
  assert.equal(await run(opened.page, progress), kept);
  assert.deepEqual(opened.errors, []);
  await context.close();
});
