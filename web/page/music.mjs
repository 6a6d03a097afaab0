// The score's music in the page, the desktop's own: a worker renders each track that plays
// (mergewave-music-worker.js, on the score and renderer built into mergewave-music.wasm) a few
// chunks ahead, and an AudioWorklet node plays it, one stereo output a layer, into the gains
// of the voices that play its layers. As on the desktop, the layers of a track come from one
// renderer, so a layer that starts while others play joins them where they are, and a track
// none of whose layers plays starts from its beginning. None of it is loaded before the first
// frame and the first touch.
import { kMusicProcessor } from './music_protocol.mjs';

// The names the game gives the score's tracks and layers: "Sounds/music_match" is the track
// "match" whole, "Sounds/music_match/drive" its layer "drive" (as the desktop reads them).
const kClipPrefix = 'Sounds/music_';
// A stopped voice's fade, with room to spare, before its track is let go.
const kLetGoMilliseconds = 100;

export function makeMusic() {
  const music = {
    // idle, loading, ready or failed
    state: 'idle',
    worker: null,
    tracks: [],
    clips: new Map(),
    // By track: the node that plays it now, and the voices that hear it.
    playing: new Map(),
    nextStream: 1,
  };

  function supported(c) {
    return typeof Worker === 'function' && typeof WebAssembly === 'object' && typeof AudioWorkletNode === 'function' && Boolean(c.audioWorklet);
  }

  // Loads the worker and the worklet into context `c`; `changed` hears when the music can
  // play, or never will.
  function load(c, changed) {
    if (music.state !== 'idle') {
      return;
    }
    if (!supported(c)) {
      music.state = 'failed';
      changed();
      return;
    }
    music.state = 'loading';
    const worker = new Worker('mergewave-music-worker.js');
    music.worker = worker;
    const described = new Promise((resolve, reject) => {
      worker.onmessage = (event) => (event.data.tracks ? resolve(event.data.tracks) : reject(new Error(event.data.failed)));
      worker.onerror = (event) => reject(new Error(event.message || 'the worker did not start'));
    });
    Promise.all([described, c.audioWorklet.addModule('mergewave-music-worklet.js')])
      .then(([tracks]) => {
        music.tracks = tracks;
        tracks.forEach((t, track) => {
          music.clips.set(kClipPrefix + t.name, { track, layer: null });
          t.layers.forEach((name, layer) => music.clips.set(`${kClipPrefix}${t.name}/${name}`, { track, layer }));
        });
        music.state = 'ready';
        changed();
      })
      .catch((e) => {
        console.warn('mergewave: the page plays without its music:', e);
        worker.terminate();
        music.worker = null;
        music.state = 'failed';
        changed();
      });
  }

  function letGo(playing) {
    playing.node.port.postMessage({ end: true });
    playing.node.disconnect();
    if (music.worker !== null) {
      music.worker.postMessage({ stop: playing.stream });
    }
  }

  function startTrack(c, track) {
    const layers = music.tracks[track].layers.length;
    const node = new AudioWorkletNode(c, kMusicProcessor, {
      numberOfInputs: 0,
      numberOfOutputs: layers,
      outputChannelCount: new Array(layers).fill(2),
    });
    const channel = new MessageChannel();
    const playing = { stream: music.nextStream++, track, node, voices: new Set(), played: 0, starved: 0 };
    node.port.postMessage({ stream: channel.port1 }, [channel.port1]);
    music.worker.postMessage({ start: playing.stream, track, rate: c.sampleRate, port: channel.port2 }, [channel.port2]);
    node.port.onmessage = (event) => {
      playing.played += event.data.played;
      playing.starved += event.data.starved;
      if (event.data.ended) {
        // A track played once is over: its voices end with it.
        if (music.playing.get(track) === playing) {
          music.playing.delete(track);
        }
        letGo(playing);
        for (const voice of playing.voices) {
          voice.ended();
        }
        playing.voices.clear();
      }
    };
    return playing;
  }

  // Plays the track or layer `clip` names into `gain`; `ended` hears if a track played once
  // ends by itself. Returns what stop() takes.
  function play(c, clip, gain, ended) {
    const { track, layer } = music.clips.get(clip);
    let playing = music.playing.get(track);
    if (!playing) {
      playing = startTrack(c, track);
      music.playing.set(track, playing);
    }
    const outputs = layer === null ? music.tracks[track].layers.map((name, l) => l) : [layer];
    for (const output of outputs) {
      playing.node.connect(gain, output);
    }
    const voice = { playing, gain, outputs, ended };
    playing.voices.add(voice);
    return voice;
  }

  // The voice no longer hears its track, once its gain has faded; a track no voice hears is
  // let go, and starts again from its beginning when asked for.
  function stop(voice) {
    const { playing } = voice;
    if (!playing.voices.delete(voice)) {
      return;
    }
    const last = playing.voices.size === 0;
    if (last && music.playing.get(playing.track) === playing) {
      music.playing.delete(playing.track);
    }
    setTimeout(() => {
      for (const output of voice.outputs) {
        try {
          playing.node.disconnect(voice.gain, output);
        } catch (e) {
          // Let go already.
        }
      }
      if (last) {
        letGo(playing);
      }
    }, kLetGoMilliseconds);
  }

  return {
    state: music,
    load,
    play,
    stop,
    has: (clip) => music.clips.has(clip),
    // Whether `clip` names a track or a layer of the score, whether or not the music has come.
    names: (clip) => clip.startsWith(kClipPrefix),
    // Whether a loop asked for now may yet be heard once the music has loaded.
    coming: () => music.state === 'idle' || music.state === 'loading',
  };
}
