// The page's side of the game: it loads the module, gives it the canvas, the pointer, sound,
// storage and links (Module.mwPage), and offers window.mergewave to whoever drives the page.
// Each of those jobs is a module in page/; this one puts them together, and the build joins
// them all into the page's mergewave.js (cmake/web_page.cmake), a classic script that is
// strict as the modules are.
'use strict';

import { makeAtlasPages } from './page/atlas_upload.mjs';
import { makeCanvasFit } from './page/canvas_fit.mjs';
import { makeCssColours } from './page/css_colour.mjs';
import { makeFirstFrame } from './page/first_frame.mjs';
import { makeGameHandle } from './page/game_handle.mjs';
import { vibrate } from './page/haptics.mjs';
import { makeInterfaceMirror } from './page/interface_mirror.mjs';
import { listenForCursorKeys } from './page/keyboard_input.mjs';
import { openLink } from './page/links.mjs';
import { makeLanguage } from './page/page_language.mjs';
import { playInOneTab } from './page/one_tab.mjs';
import { makePageApi } from './page/page_api.mjs';
import { pageOptions } from './page/page_options.mjs';
import { listenForPauseRequests } from './page/pause_requests.mjs';
import { saveWhenHidden } from './page/pending_writes.mjs';
import { makePersistence } from './page/persistence.mjs';
import { listenToPointer } from './page/pointer_input.mjs';
import { makeProgressBackups } from './page/progress_backups.mjs';
import { makeReplaySharing } from './page/replay_sharing.mjs';
import { makeSafeArea } from './page/safe_area.mjs';
import { makeSound } from './page/sound.mjs';
import { showProgressKept, storageAvailable, storageRead, storageRemove, storageWrite } from './page/storage.mjs';
import { makeTextCache } from './page/text_cache.mjs';
import { makeTilePainting } from './page/tile_painting.mjs';
import { registerWorkerOnLoad } from './page/update_notice.mjs';

const canvas = document.getElementById('game');
const context = canvas.getContext('2d', { alpha: false });
const view = makeCanvasFit(canvas);
const build = self.MERGEWAVE_BUILD || { version: 'dev', files: [] };
const options = pageOptions(window.location.search);
// First, so that the page's own messages show in the player's language before anything loads.
const language = makeLanguage();
const game = makeGameHandle();

const atlas = makeAtlasPages();
const cssColour = makeCssColours();
const tiles = makeTilePainting(canvas, context, { pages: atlas.pages, cssColour, texts: makeTextCache(cssColour, view.scale), scale: view.scale });
const firstFrame = makeFirstFrame();
// On a first visit the sounds' workers wait for the service worker to keep the build, which
// would otherwise fetch their files a second time.
const offlineCopy = registerWorkerOnLoad();
const sound = makeSound(
  game,
  Promise.all([firstFrame.ready, offlineCopy]).then(() => undefined),
);
const pauses = listenForPauseRequests(game, sound.unlock);
listenToPointer(view, game, () => {
  sound.unlock();
  pauses.holdBack();
});
const mirror = makeInterfaceMirror(game, view);
listenForCursorKeys(game, mirror.controls);
saveWhenHidden(game);
const replays = makeReplaySharing(game);
const safeArea = makeSafeArea(game, document.getElementById('safe-area'));
const backups = makeProgressBackups(game);
const persistence = makePersistence(game);

function fail(reason) {
  document.getElementById('loading').classList.add('done');
  document.getElementById('failed-reason').textContent = String(reason);
  document.getElementById('failed').classList.add('shown');
}

const page = {
  fitCanvas: view.fit,
  renderScale: options.renderScale,
  paint: tiles.paint,
  canvasKept: tiles.canvasKept,
  upload: atlas.upload,
  drawShapes: options.drawShapes,
  storageAvailable,
  storageRead,
  storageWrite,
  storageRemove,
  progressKept: showProgressKept,
  // The languages the game chooses from, and the one it shows.
  languages: () => language.device.join(','),
  languageOverride: () => language.override,
  languageShown: (code) => language.show(code),
  openLink,
  clipKind: sound.clipKind,
  playVoice: sound.playVoice,
  setVoiceVolume: sound.setVoiceVolume,
  stopVoice: sound.stopVoice,
  setBus: sound.setBus,
  frameDrawn: (workMilliseconds) => {
    firstFrame.frameDrawn(workMilliseconds);
    mirror.frame();
  },
  registerGame: (handle) => {
    game.handle = handle;
    safeArea.tell();
    persistence.tellGame();
    if (options.developerReadout) {
      game.module._mw_show_frame_rate(handle, 1);
    }
    replays.openLinkInAddress();
    backups.openLinkInAddress();
  },
  shareLink: replays.shareLink,
  askForReplayFile: replays.askForReplayFile,
  vibrate,
  backHandled: (moreToClose) => pauses.backHandled(moreToClose !== 0),
  shareBackup: backups.share,
  askForBackupFile: backups.askForBackupFile,
};

window.mergewave = makePageApi({ version: build.version, game, view, firstFrame });
// The browser tests add their hooks before the page's scripts run (web/test-hooks.js); a
// player's page has none.
if (typeof self.mergewaveTestHooks === 'function') {
  self.mergewaveTestHooks({ api: window.mergewave, page, game, view, sound: sound.state, persistence: persistence.state, replays, tiles });
}

sound.start();
persistence.ask();
if (typeof createMergewave !== 'function' || typeof WebAssembly !== 'object') {
  fail('This browser cannot run WebAssembly.');
} else {
  playInOneTab(() => {
    // The object given is the module itself, so the page can reach the game's functions from
    // the moment main() hands it the handle.
    game.module = { mwPage: page, printErr: (text) => console.warn(text) };
    createMergewave(game.module).catch((e) => fail(e));
  });
}
