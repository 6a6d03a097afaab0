// The interface on a phone's screen as a finger meets it: every control within reach is a
// fingertip wide and tall, inside the screen and clear of the others; pinches and the wheel
// zoom; being called away pauses the match.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { cellNearTheMiddle, framesLater, get, launchBrowser, openGame, outputFolder, phone, run, startServer, tapOn, waitForValue } from './harness.mjs';

const kFingertip = 44;

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

const kPhones = [
  { name: '740x360', viewport: { width: 740, height: 360 } },
  { name: '844x390', viewport: { width: 844, height: 390 } },
];

// Every button a finger can reach now: shown, and the topmost thing where it shows. A button
// that clicks on a press going through (a tip, what a figure means) only tells, and takes no
// pointer from what lies beneath.
async function reachableButtons(page) {
  const count = Number(await run(page, 'count Button'));
  return page.evaluate((n) => {
    const found = [];
    for (let i = 0; i < n; ++i) {
      const shown = window.mergewave.run(`get Button[${i}].activeInHierarchy`) === 'true\n';
      const tells = window.mergewave.run(`get Button[${i}].Button.clicksOnPressThrough`) === 'true\n';
      if (!shown || tells) {
        continue;
      }
      const name = window.mergewave.run(`get Button[${i}].name`).trim();
      const rect = window.mergewave.locate(`Button[${i}]`);
      const topmost = window.mergewave.interfaceAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
      // A press on the button's caption or icon counts for the button.
      if (topmost === name || (topmost !== null && topmost.startsWith(name + ' '))) {
        found.push({ name, rect });
      }
    }
    return found;
  }, count);
}

function layoutProblems(buttons, viewport) {
  const problems = [];
  for (const { name, rect } of buttons) {
    if (rect.width < kFingertip - 0.01 || rect.height < kFingertip - 0.01) {
      problems.push(`${name} is ${rect.width.toFixed(1)} x ${rect.height.toFixed(1)} CSS px`);
    }
    if (rect.x < -0.5 || rect.y < -0.5 || rect.x + rect.width > viewport.width + 0.5 || rect.y + rect.height > viewport.height + 0.5) {
      problems.push(`${name} leaves the screen`);
    }
  }
  for (let i = 0; i < buttons.length; ++i) {
    for (let j = i + 1; j < buttons.length; ++j) {
      const a = buttons[i].rect;
      const b = buttons[j].rect;
      if (a.x + 0.5 < b.x + b.width && b.x + 0.5 < a.x + a.width && a.y + 0.5 < b.y + b.height && b.y + 0.5 < a.y + a.height) {
        problems.push(`${buttons[i].name} and ${buttons[j].name} overlap`);
      }
    }
  }
  return problems;
}

for (const phoneSize of kPhones) {
  test(`on a ${phoneSize.name} phone every control in reach is a fingertip and clear of the others`, async () => {
    const context = await browser.newContext({ ...phone, viewport: phoneSize.viewport });
    const { page, errors } = await openGame(context, server.url);
    const screens = [
      ['the privacy panel', ''],
      ['the main menu', 'store set int privacy 1\nscene 0'],
      ['the shop', 'click "@Shop Button"'],
      ['a match', 'scene 1'],
      ['the pause panel', 'click "@Pause Button"'],
      ['game over', 'click "@Resume Button"\nset GameController.playerHP 0'],
    ];
    for (const [name, lines] of screens) {
      if (lines !== '') {
        await run(page, lines);
      }
      await framesLater(page, 10);
      const buttons = await reachableButtons(page);
      assert.ok(buttons.length > 0, `${name}: no control in reach`);
      assert.deepEqual(layoutProblems(buttons, phoneSize.viewport), [], name);
      await page.screenshot({ path: join(outputFolder, `interface-${phoneSize.name}-${name.replace(/ /g, '-')}.png`) });
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// A phone's cut-outs as the page learns of them: CSS gives env(safe-area-inset-*) to the page's
// probe, whose padding the page reads. Chromium has no notch to emulate, so the probe is told.
async function emulateCutOuts(page, { left = 0, top = 0, right = 0, bottom = 0 }) {
  await page.addStyleTag({ content: `#safe-area { padding: ${top}px ${right}px ${bottom}px ${left}px !important; }` });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
}

function outside(rect, safe) {
  return rect.x < safe.left - 0.5 || rect.y < safe.top - 0.5 || rect.x + rect.width > safe.right + 0.5 || rect.y + rect.height > safe.bottom + 0.5;
}

test('on a phone with a notch at the left and the home bar below, the interface keeps clear of both', async () => {
  const cutOuts = { left: 44, bottom: 21 };
  const safe = { left: 44, top: 0, right: phone.viewport.width, bottom: phone.viewport.height - 21 };
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await run(page, 'store set int privacy 1\nscene 1');
  await framesLater(page, 10);
  // What the cut-outs would take: the counters start at the window's edge without them.
  const uncut = await page.evaluate(() => window.mergewave.locate('@Gold Icon'));
  assert.ok(uncut.x < cutOuts.left, `the gold counter's icon starts at ${uncut.x} without cut-outs`);

  await emulateCutOuts(page, cutOuts);
  await framesLater(page, 5);
  const screens = [
    ['a match', ''],
    ['build mode', 'set GameController.GoldCoins 5000\nclick "@Build Tower"'],
    ['the pause panel', 'click "@Cancel Build"\nclick "@Pause Button"'],
    ['the main menu', 'scene 0'],
  ];
  for (const [name, lines] of screens) {
    if (lines !== '') {
      await run(page, lines);
    }
    await framesLater(page, 10);
    const buttons = await reachableButtons(page);
    assert.ok(buttons.length > 0, `${name}: no control in reach`);
    const stray = buttons.filter(({ rect }) => outside(rect, safe)).map(({ name: button, rect }) => `${button} at ${JSON.stringify(rect)}`);
    assert.deepEqual(stray, [], `${name}: controls under a cut-out`);
    assert.deepEqual(layoutProblems(buttons, phone.viewport), [], name);
    if (name === 'a match') {
      for (const selector of ['@Gold Icon', '@Gold', '@Bonus Button']) {
        const rect = await page.evaluate((s) => window.mergewave.locate(s), selector);
        assert.ok(!outside(rect, safe), `${selector} at ${JSON.stringify(rect)} is under a cut-out`);
      }
    }
    await page.screenshot({ path: join(outputFolder, `interface-cut-outs-${name.replace(/ /g, '-')}.png`) });
  }
  assert.deepEqual(errors, []);
  await context.close();
});

const kOrthographicSize = 'CameraController.camera.orthographicSize';

async function orthographicSize(page) {
  return Number(await get(page, kOrthographicSize));
}

// Touch pointers as a finger makes them, dispatched on the canvas.
function touch(page, type, id, x, y) {
  return page.evaluate(
    ([t, i, px, py]) => {
      const canvas = document.getElementById('game');
      canvas.dispatchEvent(new PointerEvent(t, { pointerId: i, pointerType: 'touch', clientX: px, clientY: py, bubbles: true, isPrimary: i === 1 }));
    },
    [type, id, x, y],
  );
}

test('two fingers pinch the board closer and back, and the mouse wheel zooms', async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await run(page, 'store set int privacy 1\nscene 1');
  await framesLater(page, 10);
  const startText = await get(page, kOrthographicSize);
  const start = Number(startText);

  await touch(page, 'pointerdown', 1, 380, 200);
  await touch(page, 'pointerdown', 2, 460, 200);
  await touch(page, 'pointermove', 2, 484, 200);
  await touch(page, 'pointerup', 2, 484, 200);
  await touch(page, 'pointerup', 1, 380, 200);
  await page
    .waitForFunction(([path, from]) => Number(window.mergewave.run(`get ${path}`)) < from, [kOrthographicSize, start], { polling: 'raf', timeout: 5000 })
    .catch(async () => assert.fail(`a spread comes closer: ${start} -> ${await orthographicSize(page)}`));
  await framesLater(page, 3);
  assert.equal(await get(page, 'GameController.PausePopUp.active'), 'false', 'a pinch taps nothing');

  await page.mouse.move(400, 200);
  await page.mouse.wheel(0, 100);
  await waitForValue(page, kOrthographicSize, startText).catch((e) => assert.fail(`a wheel notch back goes back: ${e.message}`));
  assert.deepEqual(errors, []);
  await context.close();
});

test('called away, the match opens its pause panel: Escape, back, the page hidden, the phone turned', async () => {
  const ways = [
    ['Escape', (page) => page.keyboard.press('Escape')],
    [
      'back',
      async (page) => {
        await page.touchscreen.tap(400, 250);
        // The touch put an entry on the history for back to take.
        await page.waitForFunction(() => history.state?.mergewave === true, null, { timeout: 3000 });
        await page.goBack().catch(() => {});
      },
    ],
    [
      'the page hidden',
      (page) =>
        page.evaluate(() => {
          Object.defineProperty(document, 'hidden', { value: true, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
          delete document.hidden;
        }),
    ],
    ['the phone turned', (page) => page.setViewportSize({ width: 390, height: 844 })],
  ];
  for (const [name, callAway] of ways) {
    const context = await browser.newContext(phone);
    const { page, errors } = await openGame(context, server.url);
    await run(page, 'store set int privacy 1\nscene 1');
    await framesLater(page, 10);
    await callAway(page);
    await waitForValue(page, 'GameController.PausePopUp.active', 'true', 3000).catch((e) => assert.fail(`${name}: ${e.message}`));
    assert.equal(await get(page, 'GameController.SpeedGame'), '0', name);
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});

test('leaving a match from the pause panel asks first', async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await run(page, 'store set int privacy 1\nscene 1');
  await framesLater(page, 10);
  await tapOn(page, '@Pause Button');
  await waitForValue(page, 'GameController.PausePopUp.active', 'true');
  await tapOn(page, '@Menu Button');
  await page.waitForFunction(() => window.mergewave.cardButton(0) !== null, null, { timeout: 5000 });
  await framesLater(page, 10);
  await page.screenshot({ path: join(outputFolder, 'interface-leave-question.png') });
  assert.equal(await run(page, 'count GameController'), '1\n', 'the match is still on while asked');
  assert.deepEqual(errors, []);
  await context.close();
});

// Escape, or the browser's back once a person has touched the page.
async function pressBack(page, way) {
  if (way === 'Escape') {
    await page.keyboard.press('Escape');
    return;
  }
  await page.waitForFunction(() => history.state?.mergewave === true, null, { timeout: 3000 });
  await page.goBack().catch(() => {});
}

const kMenu = 'store set int privacy 1\nstore set int Gems 55\nscene 0';
const kMatch = 'store set int privacy 1\nstore set int Settings.TipsDone 3\nscene 1';

// Each panel and card a finger opened, and what Escape or back must leave.
const kClosings = [
  { name: 'the settings panel', lines: kMenu, open: ['@Game Settings Button'], after: [['"@Settings Panel.active"', 'false']] },
  { name: 'the shop', lines: kMenu, open: ['@Shop Button'], after: [['MenuController.shopMenu.active', 'false']] },
  { name: 'the replays panel', lines: kMenu, open: ['@Replays Button'], after: [['"@Replays Panel.active"', 'false']] },
  { name: 'the privacy panel', lines: kMenu, open: ['@Settings Button'], after: [['MenuController.privacyPop.active', 'false']] },
  {
    name: 'the bonus panel, its token kept',
    lines: `${kMatch}\nset GameController.BonusCount 1`,
    open: ['@Bonus Button'],
    after: [
      ['GameController.BonusPopUp.active', 'false'],
      ['GameController.BonusCount', '1'],
    ],
  },
  {
    name: 'the pause panel, which resumes',
    lines: kMatch,
    open: ['@Pause Button'],
    after: [
      ['GameController.PausePopUp.active', 'false'],
      ['GameController.SpeedGame', '1'],
    ],
  },
];

for (const way of ['Escape', 'back']) {
  test(`${way} closes each panel a finger opened`, async () => {
    for (const closing of kClosings) {
      const context = await browser.newContext(phone);
      const { page, errors } = await openGame(context, server.url);
      await run(page, closing.lines);
      await framesLater(page, 10);
      for (const selector of closing.open) {
        await tapOn(page, selector);
        await framesLater(page, 3);
      }
      await pressBack(page, way);
      for (const [path, value] of closing.after) {
        await waitForValue(page, path, value, 3000).catch((e) => assert.fail(`${way} on ${closing.name}: ${e.message}`));
      }
      assert.deepEqual(errors, [], closing.name);
      await context.close();
    }
  });

  // A question is the page's own card: the back answers "No", and the game never hears it.
  test(`${way} answers a question no and leaves what lies under it`, async () => {
    const context = await browser.newContext(phone);
    const { page, errors } = await openGame(context, server.url);
    await run(page, kMenu);
    await framesLater(page, 10);
    await tapOn(page, '@Game Settings Button');
    // The panel opens on the game's next frame; a tap before it finds nothing to press.
    await waitForValue(page, '"@Settings Panel.active"', 'true');
    await tapOn(page, '@Reset Progress Button');
    await page.waitForFunction(() => window.mergewave.cardButton(0) !== null, null, { timeout: 5000 });
    await pressBack(page, way);
    await page.waitForFunction(() => window.mergewave.cardButton(0) === null, null, { timeout: 3000 });
    await framesLater(page, 5);
    assert.equal(await run(page, 'store get int Gems'), '55\n', 'nothing was reset');
    assert.equal(await get(page, '"@Settings Panel.active"'), 'true', 'the panel under the card stays');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// After a back the page holds the browser's back again only while the game has more to close:
// so back after back goes down the panels, and then leaves the page as usual.
test('back after back closes the progress panel, then resumes the paused match', async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, server.url);
  await run(page, kMatch);
  await framesLater(page, 10);
  await tapOn(page, '@Pause Button');
  await waitForValue(page, 'GameController.PausePopUp.active', 'true');
  await tapOn(page, '@Progress Button');
  await waitForValue(page, 'GameController._progress.active', 'true');
  await pressBack(page, 'back');
  await waitForValue(page, 'GameController._progress.active', 'false', 3000);
  assert.equal(await get(page, 'GameController.PausePopUp.active'), 'true');
  await pressBack(page, 'back');
  await waitForValue(page, 'GameController.PausePopUp.active', 'false', 3000);
  assert.equal(await get(page, 'GameController.SpeedGame'), '1');
  await framesLater(page, 5);
  assert.notEqual(await page.evaluate(() => history.state?.mergewave), true, 'nothing is left to close: back is the browser\'s again');
  assert.deepEqual(errors, []);
  await context.close();
});

// A short buzz where the browser offers one, for what happens to the player; none when the
// player turned it off, none for a script, and nothing at all where the browser has none.
test('a refused purchase and a placement vibrate once each, and only for a person who wants it', async () => {
  const stubbed = async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (milliseconds) => {
        window.vibrations.push(milliseconds);
        return true;
      };
    });
    return { context, ...(await openGame(context, server.url)) };
  };
  const vibrations = (page) => page.evaluate(() => window.vibrations.slice());

  {
    const { context, page, errors } = await stubbed();
    await run(page, `${kMatch}\nset GameController.GoldCoins 200`);
    await framesLater(page, 10);
    await tapOn(page, '@Build Big Tower');
    await page.waitForFunction(() => window.vibrations.length === 1, null, { timeout: 3000 });
    await framesLater(page, 30);
    const cell = await cellNearTheMiddle(page);
    await tapOn(page, '@Build Tower');
    await waitForValue(page, 'GameController.wantCreate', 'true');
    await tapOn(page, `#TowerCell[${cell}]`);
    await waitForValue(page, `#TowerCell[${cell}].TileMapController.haveTower`, 'true');
    await framesLater(page, 3);
    assert.deepEqual(await vibrations(page), [20, 20]);
    assert.deepEqual(errors, []);
    await context.close();
  }
  {
    const { context, page, errors } = await stubbed();
    await run(page, `store set int Settings.NoVibration 1\n${kMatch}\nset GameController.GoldCoins 0`);
    await framesLater(page, 10);
    await tapOn(page, '@Build Big Tower');
    await waitForValue(page, '"@Refusal Notice.active"', 'true');
    await framesLater(page, 10);
    assert.deepEqual(await vibrations(page), [], 'turned off');
    assert.deepEqual(errors, []);
    await context.close();
  }
  {
    const { context, page, errors } = await stubbed();
    await page.evaluate(() => window.mergewave.beginScript('1'));
    await run(page, `${kMatch}\nframe\nset GameController.GoldCoins 0\nclick "@Build Big Tower"\nframe 0.1 3\ncall GameController.enemyDmgYou 1\nframe 0.1 3`);
    await framesLater(page, 10);
    assert.deepEqual(await vibrations(page), [], 'a script');
    assert.deepEqual(errors, []);
    await context.close();
  }
  {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      delete Navigator.prototype.vibrate;
    });
    const { page, errors } = await openGame(context, server.url);
    await run(page, `${kMatch}\nset GameController.GoldCoins 0`);
    await framesLater(page, 10);
    await tapOn(page, '@Build Big Tower');
    await framesLater(page, 10);
    assert.equal(await page.evaluate(() => typeof navigator.vibrate), 'undefined');
    assert.deepEqual(errors, [], 'no vibration in this browser, and no fault');
    await context.close();
  }
});
