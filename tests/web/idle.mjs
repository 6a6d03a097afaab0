// Measures what the page costs while nothing changes on screen: the browser's main-thread
// work (CDP's TaskDuration) over a stretch of seconds on the still main menu and on a paused
// match, on a phone's canvas, as a share of one core.
//   node tests/web/idle.mjs [--page FOLDER] [--seconds N]
import { builtPage, framesLater, launchBrowser, openGame, phone, startServer, tapOn, waitForValue } from './harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const folder = option('--page', builtPage);
const seconds = Number(option('--seconds', '10'));

async function busyShare(page, session) {
  const taskSeconds = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const before = await taskSeconds();
  await page.waitForTimeout(seconds * 1000);
  return (await taskSeconds() - before) / seconds;
}

const server = await startServer(folder);
const browser = await launchBrowser();
try {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, server.url);
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  // Each stretch starts a second's frames after the screen settled.
  const kSettlingFrames = 60;
  await tapOn(page, '@Accept Button');
  await waitForValue(page, 'MenuController.privacyPop.active', 'false');
  await framesLater(page, kSettlingFrames);
  const menu = await busyShare(page, session);
  await tapOn(page, '@Play Button');
  await page.waitForFunction(() => window.mergewave.run('count GameController') === '1\n', null, { timeout: 5000 });
  await framesLater(page, kSettlingFrames);
  await tapOn(page, '@Pause Button');
  await waitForValue(page, 'GameController.PausePopUp.active', 'true');
  await framesLater(page, kSettlingFrames);
  const paused = await busyShare(page, session);
  const percent = (share) => `${(share * 100).toFixed(1)}% of a core`;
  console.log(`page, still main menu: ${percent(menu)}`);
  console.log(`page, paused match:    ${percent(paused)}`);
} finally {
  await browser.close();
  server.stop();
}
