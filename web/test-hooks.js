// What only the browser tests and the measuring scripts ask of the page, beside
// window.mergewave's own: frame counts and timings, frames painted in part and painted again
// whole, the sound, the replay viewer, the card's buttons and what the browser promised about
// storage. The build joins it into a script of its own beside the page (never in it, nor in
// what the service worker keeps); the tests' harness adds it before the page's scripts run,
// and the page hands it its parts as it starts (web/mergewave.js). Some hooks follow the
// page's drivers (Module.mwPage), which the module looks up at every call.
'use strict';

import { frameCounts } from './test_hooks/frame_counts.mjs';
import { gameChecks } from './test_hooks/game_checks.mjs';
import { paintChecks } from './test_hooks/paint_checks.mjs';
import { soundChecks } from './test_hooks/sound_checks.mjs';

self.mergewaveTestHooks = ({ api, page, game, view, sound, persistence, replays, tiles }) => {
  Object.assign(api, frameCounts(page), paintChecks(page, tiles), soundChecks(page, sound), gameChecks(page, game, view, replays, persistence));
};
