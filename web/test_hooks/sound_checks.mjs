// The page's sound as tests see it: what it started, whether it is unlocked, the effects it
// made, what it is made of, what its limiter does, and its music: the tracks playing, how
// loud the music comes out, and a block of a track as the page's music worker renders it.
import { makeLimiter } from '../page/sound_limiter.mjs';

// What the sound is made of now: each playing voice with the gains it goes through, the
// tracks the music plays, and the limiter's settings and its present gain reduction.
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
  const music = audio.music;
  return {
    time: c.currentTime,
    voices: audio.voices
      .filter((v) => v)
      .map((v) => ({
        clip: v.clip,
        loop: v.loop,
        track: v.track !== null,
        // What the gain is at now, and what it was last asked to reach.
        volume: v.gain.gain.value,
        target: v.volume,
        rate: v.source ? v.source.playbackRate.value : null,
        delay: v.delay,
        // When it is first heard, by the page's clock in seconds.
        startsAt: v.calledAt + Math.max(0, v.delay),
        route: routeFrom(v.bus),
      })),
    groups: audio.buses.filter((b) => b).map((b) => ({ name: b.name, volume: b.gain.gain.value })),
    music: {
      state: music.state,
      tracks: [...music.playing.values()].map((p) => ({
        name: music.tracks[p.track].name,
        outputs: p.node.numberOfOutputs,
        voices: p.voices.size,
        played: p.played,
        starved: p.starved,
      })),
    },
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

// How loud the mixer group `name` comes out now (the root mean square of its last 2048
// samples), through an analyser tapped on its gain the first time it is asked.
function groupLevel(audio, taps, name) {
  const bus = audio.buses.find((b) => b && b.name === name);
  if (!bus) {
    return null;
  }
  if (!taps.has(name)) {
    const analyser = audio.context.createAnalyser();
    analyser.fftSize = 2048;
    bus.gain.connect(analyser);
    taps.set(name, analyser);
  }
  const samples = new Float32Array(2048);
  taps.get(name).getFloatTimeDomainData(samples);
  return Math.sqrt(samples.reduce((sum, x) => sum + x * x, 0) / samples.length);
}

// Frames `from` .. `from + count` of the track named `name` at `rate`, every layer, as a music
// worker of the page's own renders them for its worklet, through the same messages; with the
// time the worker took from the first chunk to the last, rendering as fast as it is given
// chunks back.
function renderMusic(name, rate, from, count) {
  return new Promise((resolve, reject) => {
    const worker = new Worker('mergewave-music-worker.js');
    const channel = new MessageChannel();
    const kept = [];
    let received = 0;
    let firstAt = null;
    worker.onerror = (e) => reject(new Error(e.message));
    worker.onmessage = (event) => {
      if (event.data.failed) {
        reject(new Error(event.data.failed));
        return;
      }
      const track = event.data.tracks.findIndex((t) => t.name === name);
      if (track < 0) {
        reject(new Error(`no track ${name}`));
        return;
      }
      const width = event.data.tracks[track].layers.length * 2;
      channel.port1.onmessage = ({ data: { samples, last } }) => {
        firstAt = firstAt ?? performance.now();
        const frames = samples.length / width;
        const start = Math.max(from, received);
        const end = Math.min(from + count, received + frames);
        for (let i = (start - received) * width; i < (end - received) * width; ++i) {
          kept.push(samples[i]);
        }
        received += frames;
        if (received >= from + count || last) {
          const milliseconds = performance.now() - firstAt;
          worker.terminate();
          resolve({ samples: kept, framesRendered: received, milliseconds });
        } else {
          channel.port1.postMessage(samples, [samples.buffer]);
        }
      };
      worker.postMessage({ start: 1, track, rate, port: channel.port2 }, [channel.port2]);
    };
  });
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
  const taps = new Map();
  const playVoice = page.playVoice;
  page.playVoice = (...voice) => {
    playVoice(...voice);
    // The effects, not the music.
    started += audio.voices[voice[0]] && audio.voices[voice[0]].track === null ? 1 : 0;
  };
  return {
    // How many effects the page started, and whether the first touch unlocked sound.
    soundsStarted: () => started,
    soundUnlocked: () => audio.context !== null && audio.context.state === 'running',
    // Whether the effects are made (idle, making, ready or failed), how many, and how many
    // were asked for before they were.
    soundEffects: () => ({ state: audio.effects.state, made: audio.clips.size, dropped: audio.effects.dropped }),
    // An effect as the page plays it: its rate and its samples.
    effectSamples: (clip) => {
      const buffer = audio.clips.get(clip);
      return buffer ? { rate: buffer.sampleRate, samples: Array.from(buffer.getChannelData(0)) } : null;
    },
    soundGraph: () => soundGraph(audio),
    musicState: () => audio.music.state,
    groupLevel: (name) => groupLevel(audio, taps, name),
    renderMusic,
    renderThroughLimiter,
  };
}
