// The page's music worker: it runs mergewave-music.wasm (the score and the desktop's renderer,
// src/app/web_music_main.cpp) and renders each track that plays a few chunks ahead of the
// worklet that plays it (page/music_protocol.mjs says what they say to each other). The build
// joins it into a script of its own, mergewave-music-worker.js, which the page starts only
// after its first frame and the first touch.
'use strict';

import { kChunkFrames, kChunksAhead } from './page/music_protocol.mjs';

let music = null;
let score = 0;
const streams = new Map();

function text(pointer) {
  const bytes = new Uint8Array(music.memory.buffer, pointer);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

function describeTracks() {
  const tracks = [];
  for (let t = 0; t < music.mw_music_track_count(score); ++t) {
    const layers = [];
    for (let l = 0; l < music.mw_music_layer_count(score, t); ++l) {
      layers.push(text(music.mw_music_layer_name(score, t, l)));
    }
    tracks.push({ name: text(music.mw_music_track_name(score, t)), layers });
  }
  return tracks;
}

// Fills `samples` with the stream's next frames and sends them to its worklet.
function renderInto(stream, samples) {
  if (stream.last || !streams.has(stream.id)) {
    return;
  }
  const frames = samples.length / stream.width;
  const block = music.mw_music_render(stream.renderer, frames);
  // Made after the call: the memory may have grown during it.
  samples.set(new Float32Array(music.memory.buffer, block, samples.length));
  stream.last = music.mw_music_finished(stream.renderer) !== 0;
  stream.port.postMessage({ samples, last: stream.last }, [samples.buffer]);
}

function start({ start: id, track, rate, port }) {
  const renderer = music.mw_music_start(score, track, rate);
  if (renderer === 0) {
    port.close();
    return;
  }
  const stream = { id, renderer, port, width: music.mw_music_layer_count(score, track) * 2, last: false };
  streams.set(id, stream);
  port.onmessage = (event) => renderInto(stream, event.data);
  for (let i = 0; i < kChunksAhead; ++i) {
    renderInto(stream, new Float32Array(kChunkFrames * stream.width));
  }
}

function stop(id) {
  const stream = streams.get(id);
  if (stream) {
    streams.delete(id);
    stream.port.close();
    music.mw_music_stop(stream.renderer);
  }
}

const imports = {
  // The renderer reads nothing and writes nothing: it only ends when it has to.
  wasi_snapshot_preview1: {
    proc_exit: (code) => {
      throw new Error(`the music stopped (${code})`);
    },
  },
  env: { emscripten_notify_memory_growth: () => {} },
};

const ready = fetch('mergewave-music.wasm')
  .then((response) => {
    if (!response.ok) {
      throw new Error(`mergewave-music.wasm: HTTP ${response.status}`);
    }
    return response.arrayBuffer();
  })
  .then((bytes) => WebAssembly.instantiate(bytes, imports))
  .then(({ instance }) => {
    music = instance.exports;
    music._initialize();
    score = music.mw_music_score();
    if (score === 0) {
      throw new Error('the score does not read');
    }
    self.postMessage({ tracks: describeTracks() });
  })
  .catch((e) => self.postMessage({ failed: String(e) }));

self.onmessage = (event) => {
  const message = event.data;
  ready.then(() => {
    if (music === null) {
      return;
    }
    if ('start' in message) {
      start(message);
    } else if ('stop' in message) {
      stop(message.stop);
    }
  });
};
