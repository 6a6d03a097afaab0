// What only the browser tests and the measuring scripts ask of the page, beside
// window.mergewave's own: frame counts and timings, frames painted in part and painted again
// whole, what the sound is made of, the replay viewer, the card's buttons and what the
// browser promised about storage. Some follow the page's calls to the module's drivers
// (Module.mwPage), which the module looks up at every call.
import { pageRectOf } from './canvas_rect.mjs';
import { loaded } from './game_handle.mjs';
import { replayBytes } from './replay_sharing.mjs';
import { makeLimiter } from './sound_limiter.mjs';
import { kDrawAll } from './tile_painting.mjs';

const kKeptFrames = 600;

function frameHooks(page) {
  const frames = { work: [], intervals: [], last: null, counted: 0 };
  const frameDrawn = page.frameDrawn;
  page.frameDrawn = (workMilliseconds) => {
    frameDrawn(workMilliseconds);
    frames.counted += 1;
    frames.work.push(workMilliseconds);
    if (frames.work.length > kKeptFrames) {
      frames.work.splice(0, frames.work.length - kKeptFrames);
    }
    const now = performance.now();
    if (frames.last !== null) {
      frames.intervals.push(now - frames.last);
      if (frames.intervals.length > kKeptFrames) {
        frames.intervals.splice(0, frames.intervals.length - kKeptFrames);
      }
    }
    frames.last = now;
  };
  return {
    // How long the game worked on each of the last frames, in milliseconds.
    frameWork: () => frames.work.slice(),
    // Milliseconds between the last frames drawn.
    frameIntervals: () => frames.intervals.slice(),
    // Frames drawn since the page opened, to tell which of the last ones came after a moment.
    framesCounted: () => frames.counted,
  };
}

function paintHooks(page, tiles) {
  let paintedInPart = 0;
  let lastPaint = null;
  const paint = page.paint;
  page.paint = (u32, f32, start, count, u8, bytes, byteCount, layerAction, layerWords, whole, ...where) => {
    lastPaint = { u32, f32, start, count, textBytes: u8.subarray(bytes, bytes + byteCount) };
    if (!whole) {
      paintedInPart += 1;
    }
    paint(u32, f32, start, count, u8, bytes, byteCount, layerAction, layerWords, whole, ...where);
  };
  return {
    // Frames painted only where they changed.
    framesPaintedInPart: () => paintedInPart,
    // The last frame painted again, whole and from its commands alone, for a test to compare
    // with what painting it a part at a time left on the canvas.
    paintLastFrameWhole() {
      const p = lastPaint;
      if (p === null || p.u32.length === 0) {
        throw new Error('no frame painted, or the module\'s memory moved since');
      }
      tiles.paintCommands(p.u32, p.f32, p.start, p.textBytes, kDrawAll, 0, true, [], [[p.start, p.start + p.count]]);
    },
  };
}

// What the sound is made of now: each playing voice with the gains it goes through, and the
// limiter's settings and its present gain reduction.
function soundGraph(audio) {
  const c = audio.context;
  if (c === null) {
    return null;
  }
  const routeFrom = (bus) => {
    const route = [];
    for (let b = bus; b >= 0 && audio.buses[b]; b = audio.buses[b].parent) {
      route.push(audio.buses[b].name);
    }
    return route.concat(['limiter', 'destination']);
  };
  const limiter = audio.limiter;
  return {
    time: c.currentTime,
    voices: audio.voices.filter((v) => v).map((v) => ({ clip: v.clip, loop: v.source.loop, volume: v.gain.gain.value, route: routeFrom(v.bus) })),
    groups: audio.buses.filter((b) => b).map((b) => ({ name: b.name, volume: b.gain.gain.value })),
    limiter: {
      isCompressor: limiter instanceof DynamicsCompressorNode,
      threshold: limiter.threshold.value,
      knee: limiter.knee.value,
      ratio: limiter.ratio.value,
      attack: limiter.attack.value,
      release: limiter.release.value,
      reduction: limiter.reduction,
    },
  };
}

// Mono samples through a limiter like the page's, offline, for tests of what it does.
function renderThroughLimiter(samples, sampleRate) {
  const c = new OfflineAudioContext(1, samples.length, sampleRate);
  const buffer = c.createBuffer(1, samples.length, sampleRate);
  buffer.copyToChannel(Float32Array.from(samples), 0);
  const source = c.createBufferSource();
  source.buffer = buffer;
  source.connect(makeLimiter(c));
  source.start();
  return c.startRendering().then((rendered) => Array.from(rendered.getChannelData(0)));
}

function soundHooks(page, audio) {
  let started = 0;
  const playVoice = page.playVoice;
  page.playVoice = (...voice) => {
    playVoice(...voice);
    started += 1;
  };
  return {
    // How many sounds the page started, and whether the first touch unlocked sound.
    soundsStarted: () => started,
    soundUnlocked: () => audio.context !== null && audio.context.state === 'running',
    soundsDecoded: () => audio.clips.size,
    soundGraph: () => soundGraph(audio),
    renderThroughLimiter,
  };
}

function gameHooks(page, game, canvas, replays, persistence) {
  let lastShared = '';
  const shareLink = page.shareLink;
  page.shareLink = (link) => {
    lastShared = link;
    shareLink(link);
  };
  return {
    keepsProgress() {
      return loaded(game)._mw_keeps_progress(game.handle) === 1;
    },
    // Replays: open one (its bytes, or a text with a replay link), the viewer's state and its
    // buttons, and the last link the page shared.
    openReplay(given, from = 'a test') {
      loaded(game);
      replays.open(replayBytes(given), from);
    },
    viewerState() {
      return loaded(game).ccall('mw_viewer_state', 'string', ['number'], [game.handle]);
    },
    // 0 pause, 1 to 4 the speeds 1x to 8x, 6 follow, 7 close, 8 watch again.
    pressViewer(control) {
      loaded(game)._mw_press_viewer(game.handle, control);
    },
    lastReplayLink: () => lastShared,
    // Where a button of the card that shows is, in CSS pixels of the page, or null.
    cardButton(index) {
      const m = loaded(game);
      const out = m._malloc(16);
      try {
        return m._mw_card_button(game.handle, index, out) === 1 ? pageRectOf(canvas, m, out) : null;
      } finally {
        m._free(out);
      }
    },
    // Whether the browser promised to keep the site's storage under pressure: true, false, or
    // null while it has not answered.
    storagePersisted: () => persistence.granted,
  };
}

// `parts` are what the page is made of (web/mergewave.js); the hooks go on `parts.api`.
export function installTestHooks({ api, page, game, canvas, sound, persistence, replays, tiles }) {
  Object.assign(api, frameHooks(page), paintHooks(page, tiles), soundHooks(page, sound), gameHooks(page, game, canvas, replays, persistence));
}
