// The page's sound as tests see it: what it started, whether it is unlocked, what it
// decoded, what it is made of, and what its limiter does.
import { makeLimiter } from '../page/sound_limiter.mjs';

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
    voices: audio.voices
      .filter((v) => v)
      .map((v) => ({
        clip: v.clip,
        loop: v.loop,
        // What the gain is at now, and what it was last asked to reach.
        volume: v.gain.gain.value,
        target: v.volume,
        rate: v.source.playbackRate.value,
        delay: v.delay,
        route: routeFrom(v.bus),
      })),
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

export function soundChecks(page, audio) {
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
