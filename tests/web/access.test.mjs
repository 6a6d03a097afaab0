// The page for someone who plays with a screen reader or the keyboard: the canvas's controls are
// buttons in the accessibility tree, named as they show in the player's language; Tab and Enter
// press them as a tap would, the arrows and Enter play the board, the match's replay holds what
// the keys did, and axe finds nothing serious.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { framesLater, get, openGame, phone, run, servedPageAndBrowser, waitForValue } from './harness.mjs';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const served = servedPageAndBrowser();

async function opened(query = '') {
  const context = await served.browser.newContext(phone);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  return { context, ...(await openGame(context, served.server.url + query)) };
}

function button(page, name) {
  return page.getByRole('button', { name, exact: true });
}

// Tab, from wherever the focus is, until it is on the button of that name.
async function tabTo(page, name) {
  for (let i = 0; i < 60; ++i) {
    await page.keyboard.press('Tab');
    if ((await page.evaluate(() => document.activeElement?.textContent)) === name) {
      return;
    }
  }
  throw new Error(`Tab never reached a button named ${name}`);
}

async function pressByKeyboard(page, name) {
  await button(page, name).waitFor();
  await tabTo(page, name);
  await page.keyboard.press('Enter');
}

async function seriousViolations(page) {
  await page.addScriptTag({ path: axeScript });
  const violations = await page.evaluate(async () => (await window.axe.run()).violations);
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

const kLanguages = [
  { query: '', accept: 'Accept', menu: ['Play', 'Shop', 'Settings', 'Replays'], match: ['Tower 170 gold', 'Pause', 'Zoom in', 'Game speed 1×'], gold: 'Gold: 680', goldMeans: 'Gold buys towers. Kills earn it.' },
  { query: '?lang=de', accept: 'Zustimmen', menu: ['Spielen', 'Shop', 'Einstellungen', 'Wiederholungen'], match: ['Turm 170 Gold', 'Pause', 'Hineinzoomen', 'Spieltempo 1×'], gold: 'Gold: 680', goldMeans: 'Gold kauft Türme. Abschüsse bringen es.' },
];

// The text of what an element's aria-describedby names.
function description(locator) {
  return locator.evaluate((element) => document.getElementById(element.getAttribute('aria-describedby') || '')?.textContent ?? null);
}

for (const language of kLanguages) {
  test(`the menu and a match are buttons named as they show ${language.query || 'in English'}, with nothing serious for axe`, async () => {
    const { context, page, errors } = await opened(language.query);
    await button(page, language.accept).waitFor();
    await run(page, 'store set int privacy 1\nscene 0');
    for (const name of language.menu) {
      await button(page, name).waitFor();
    }
    assert.deepEqual(await seriousViolations(page), [], 'the menu');

    await run(page, 'scene 1');
    for (const name of language.match) {
      await button(page, name).waitFor();
    }
    // The figures are read out politely, named.
    const figures = page.locator('#figures');
    assert.equal(await figures.getAttribute('aria-live'), 'polite');
    const gold = figures.getByText(language.gold, { exact: true });
    await gold.waitFor({ state: 'attached' });
    // The figure is explained, read out and as the button over it.
    assert.equal(await description(gold), language.goldMeans);
    assert.equal(await description(button(page, language.gold)), language.goldMeans);
    assert.deepEqual(await seriousViolations(page), [], 'the match');
    // Each button lies over what it presses, and lets the pointer through to the canvas.
    const pause = await button(page, 'Pause').boundingBox();
    const drawn = await page.evaluate(() => window.mergewave.locate('@Pause Button'));
    assert.ok(Math.abs(pause.x - drawn.x) < 1 && Math.abs(pause.y - drawn.y) < 1 && Math.abs(pause.width - drawn.width) < 1, JSON.stringify({ pause, drawn }));
    assert.equal(await page.evaluate(({ x, y }) => document.elementFromPoint(x, y).id, { x: pause.x + pause.width / 2, y: pause.y + pause.height / 2 }), 'game');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('Tab and Enter press what a tap would, the arrows and Enter build a tower, and the replay holds it', async () => {
  const { context, page, errors } = await opened();
  await pressByKeyboard(page, 'Accept');
  await pressByKeyboard(page, 'Play');
  await waitForValue(page, '"@Build Tower.activeInHierarchy"', 'true');
  await pressByKeyboard(page, 'Tower 170 gold');
  await waitForValue(page, 'GameController.wantCreate', 'true');

  // The cursor shows at the first arrow; Enter taps its cell.
  assert.equal(await get(page, '"@Keyboard Cursor.active"'), 'false');
  await page.keyboard.press('ArrowRight');
  await waitForValue(page, '"@Keyboard Cursor.active"', 'true');
  await page.keyboard.press('ArrowUp');
  await framesLater(page, 2);
  await page.keyboard.press('Enter');
  await waitForValue(page, 'GameController.wantCreate', 'false');
  assert.equal(await run(page, 'count TowerDisplay'), '1\n');
  await page.locator('#figures').getByText('Gold: 510', { exact: true }).waitFor({ state: 'attached' });

  // A figure pressed from the keyboard shows its line, which is read out.
  await pressByKeyboard(page, 'Gold: 510');
  await waitForValue(page, '"@Figure Tip.activeInHierarchy"', 'true');
  await page.locator('#figures').getByText('Gold buys towers. Kills earn it.', { exact: true }).waitFor({ state: 'attached' });

  // Leaving asks first; the card's buttons take the focus as it comes.
  await pressByKeyboard(page, 'Pause');
  await pressByKeyboard(page, 'Main menu');
  await button(page, 'Yes').waitFor();
  await page.waitForFunction(() => document.activeElement?.textContent === 'Yes');
  await page.keyboard.press('Enter');
  await pressByKeyboard(page, 'Replays');
  await pressByKeyboard(page, 'Share');
  await page.waitForFunction(() => window.mergewave.lastReplayLink() !== '');
  const verified = await page.evaluate(() => window.mergewave.verifyReplay(window.mergewave.lastReplayLink()));
  assert.match(verified, /: agrees$/);
  assert.deepEqual(errors, []);
  await context.close();
});

// The pause panel's Resume lies under the card that asks before leaving, right where the card's
// "Yes" is: a press of Resume that reached the game as a tap there would leave the match.
test('a mirrored button that something has come over does nothing', async () => {
  const { context, page, errors } = await opened();
  await run(page, 'store set int privacy 1\nscene 1');
  await pressByKeyboard(page, 'Pause');
  const resume = await button(page, 'Resume').elementHandle();
  await pressByKeyboard(page, 'Main menu');
  await button(page, 'Yes').waitFor();
  assert.equal(await resume.evaluate((b) => b.isConnected), false, 'the page let go of Resume');
  // A press of it still asks the game, which finds the card over it.
  await resume.evaluate((b) => b.click());
  await framesLater(page, 10);
  assert.equal(await get(page, '"@Pause Panel.activeInHierarchy"'), 'true');
  assert.equal(await page.evaluate(() => window.mergewave.cardButton(0) !== null), true, 'the card still asks');
  await pressByKeyboard(page, 'No');
  await page.waitForFunction(() => window.mergewave.cardButton(0) === null);
  await framesLater(page, 3);
  assert.equal(await get(page, '"@Pause Panel.activeInHierarchy"'), 'true');
  assert.equal(await get(page, 'GameController.active'), 'true', 'still in the match');
  assert.deepEqual(errors, []);
  await context.close();
});
