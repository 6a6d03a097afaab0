// Sound. The context starts suspended; the first touch, click or key resumes it, as mobile
// browsers demand. The effects are made by a worker after the first frame (sound_clips.mjs);
// the music (music.mjs) loads after the first touch and the first frame. Each voice has a gain
// of its own, then goes through a gain for its mixer group and one for each group above it,
// then the limiter.
import { makeMusic } from './music.mjs';
import { makeClips } from './sound_clips.mjs';
import { makeLimiter } from './sound_limiter.mjs';

// Volume changes and stops glide over about this long rather than click.
const kGlideSeconds = 0.012;
// What the game can do with a clip's name now (BrowserAudioOutput's ClipKind).
const kNever = 0;
const kClip = 1;
const kTrack = 2;
const kLater = 3;

// `game` tells the game which voices ended and when more can play; `firstFrame` resolves once
// the game has drawn its first frame.
export function makeSound(game, firstFrame) {
  const music = makeMusic();
  const clips = new Map();
  const effects = makeClips(clips);
  const audio = {
    context: null,
    clips,
    effects: effects.state,
    music: music.state,
    voices: [],
    buses: [],
    input: null,
    limiter: null,
    unlocked: false,
    contextType: null,
  };

  // The effects are made once the first frame is drawn, so that the start waits for none of
  // it; the page's own context is made at the first touch or key, since making the first one
  // keeps the page busy for tens of milliseconds, and no sound may play before a touch anyway.
  // The game hears when they are there, for a loop it asked for before.
  function start() {
    audio.contextType = window.AudioContext || window.webkitAudioContext || null;
    if (audio.contextType === null) {
      return;
    }
    firstFrame.then(() => effects.make(() => game.module._mw_sounds_ready(game.handle)));
  }

  // The page's audio context, made the first time it is needed, with the mixer groups the game
  // named before it.
  function ensureAudioContext() {
    if (audio.context !== null || !audio.contextType) {
      return audio.context;
    }
    try {
      audio.context = new audio.contextType();
      audio.limiter = makeLimiter(audio.context);
      audio.input = audio.limiter;
    } catch (e) {
      console.warn('mergewave: no audio:', e);
      audio.context = null;
      audio.contextType = null;
      return null;
    }
    const named = audio.buses;
    audio.buses = [];
    const make = (bus) => {
      const b = named[bus];
      if (b && !audio.buses[bus]) {
        if (b.parent >= 0) {
          make(b.parent);
        }
        setBus(bus, b.parent, b.volume, b.name);
      }
    };
    named.forEach((b, bus) => make(bus));
    return audio.context;
  }

  // A touch, a click or a key.
  function unlock() {
    audio.unlocked = true;
    const c = ensureAudioContext();
    if (c === null) {
      return;
    }
    if (music.state.state === 'idle') {
      // The game hears when the loops it asked for (the menu's music) can start.
      firstFrame.then(() => music.load(c, () => game.module._mw_sounds_ready(game.handle)));
    }
    if (c.state === 'running') {
      return;
    }
    c.resume().catch(() => {});
    // Some mobile browsers only count a sound started inside the gesture itself.
    const silence = c.createBufferSource();
    silence.buffer = c.createBuffer(1, 1, c.sampleRate);
    silence.connect(c.destination);
    silence.start();
  }

  // Once a touch asked the context to resume, sounds may start: they are heard as soon as it
  // runs, so the very click that unlocked sound is not lost. A loop asked for before that, or
  // before the effects or the music have come, is asked for again when they have; an effect
  // played once before it is made is dropped.
  function clipKind(clip, loop) {
    const c = audio.context;
    const playing = c !== null && (c.state === 'running' || (audio.unlocked && c.state !== 'closed'));
    if (playing && audio.clips.has(clip)) {
      return kClip;
    }
    if (playing && music.has(clip)) {
      return kTrack;
    }
    if (loop) {
      return audio.contextType !== null && (!playing || music.coming() || effects.coming()) ? kLater : kNever;
    }
    if (playing && effects.coming() && !music.names(clip)) {
      effects.countDropped();
    }
    return kNever;
  }

  // A mixer group's gain, made the first time the game names it, under its parent's.
  function setBus(bus, parent, volume, name) {
    const c = audio.context;
    if (c === null) {
      // Kept until there is a context.
      audio.buses[bus] = { gain: null, volume, parent, name };
      return;
    }
    const known = audio.buses[bus];
    if (known) {
      if (known.volume !== volume) {
        known.gain.gain.setTargetAtTime(volume, c.currentTime, kGlideSeconds / 3);
        known.volume = volume;
      }
      return;
    }
    const gain = c.createGain();
    gain.gain.value = volume;
    gain.connect(parent >= 0 && audio.buses[parent] ? audio.buses[parent].gain : audio.input);
    audio.buses[bus] = { gain, volume, parent, name };
  }

  // Ends what a voice plays: a clip's source stops after the fade, a track's voice stops
  // hearing it.
  function silence(playing, when) {
    if (playing.track) {
      playing.gain.gain.setTargetAtTime(0, audio.context.currentTime, kGlideSeconds / 3);
      music.stop(playing.track);
      return;
    }
    try {
      playing.source.stop(when);
    } catch (e) {
      // Already ended.
    }
  }

  // A clip, or a track of the score, on voice `voice`; a clip may start `delay` seconds from
  // now, after another start of it at this moment.
  function playVoice(voice, ticket, clip, volume, pitch, loop, bus, delay) {
    const c = audio.context;
    const previous = audio.voices[voice];
    audio.voices[voice] = null;
    if (previous) {
      silence(previous, 0);
    }
    const gain = c.createGain();
    gain.gain.value = volume;
    gain.connect(bus >= 0 && audio.buses[bus] ? audio.buses[bus].gain : audio.input);
    // `delay` counts from the moment of the call, which the page's clock gives as the game's does.
    const calledAt = performance.now() / 1000;
    const playing = { source: null, track: null, gain, ticket, clip, loop: Boolean(loop), bus, volume, delay, calledAt };
    const ended = () => {
      if (audio.voices[voice] === playing) {
        audio.voices[voice] = null;
        game.module._mw_voice_ended(game.handle, voice, ticket);
      }
    };
    audio.voices[voice] = playing;
    if (music.has(clip)) {
      playing.track = music.play(c, clip, gain, ended);
      return;
    }
    const source = c.createBufferSource();
    source.buffer = audio.clips.get(clip);
    source.playbackRate.value = pitch;
    source.loop = playing.loop;
    source.connect(gain);
    source.onended = ended;
    playing.source = source;
    source.start(delay > 0 ? c.currentTime + delay : 0);
  }

  // What a voice plays follows its source's volume: at once for a start heard together with
  // another, else gliding there.
  function setVoiceVolume(voice, ticket, volume, glide) {
    const playing = audio.voices[voice];
    if (!playing || playing.ticket !== ticket) {
      return;
    }
    playing.volume = volume;
    const now = audio.context.currentTime;
    if (glide) {
      playing.gain.gain.setTargetAtTime(volume, now, kGlideSeconds / 3);
    } else {
      playing.gain.gain.setValueAtTime(volume, now);
    }
  }

  // The game stopped this sound: it fades out, and its voice is free at once.
  function stopVoice(voice, ticket) {
    const playing = audio.voices[voice];
    if (!playing || playing.ticket !== ticket) {
      return;
    }
    audio.voices[voice] = null;
    const now = audio.context.currentTime;
    playing.gain.gain.setTargetAtTime(0, now, kGlideSeconds / 3);
    silence(playing, now + kGlideSeconds * 2);
  }

  document.addEventListener('visibilitychange', () => {
    const c = audio.context;
    if (c === null) {
      return;
    }
    if (document.hidden) {
      c.suspend().catch(() => {});
    } else if (audio.unlocked) {
      c.resume().catch(() => {});
    }
  });

  return { state: audio, start, unlock, clipKind, setBus, playVoice, setVoiceVolume, stopVoice };
}
