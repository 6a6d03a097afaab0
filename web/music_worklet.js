// The page's music worklet: plays one track's chunks as the music worker renders them, one
// output a layer (page/music_protocol.mjs), and hands each chunk back to be filled again, so
// the audio thread neither renders nor allocates. The build joins it into a script of its
// own, mergewave-music-worklet.js.
'use strict';

import { kMusicProcessor } from './page/music_protocol.mjs';

class MusicTrackProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0; // frames of the first chunk already played
    this.stream = null;
    this.over = false;
    this.started = false;
    this.port.onmessage = (event) => {
      if (event.data.stream) {
        this.stream = event.data.stream;
        this.stream.onmessage = (chunk) => this.chunks.push(chunk.data);
      } else if (event.data.end) {
        this.over = true;
      }
    };
  }

  // Copies the queued frames into the outputs, as far as they go; the rest is silence.
  process(inputs, outputs) {
    if (this.over) {
      return false;
    }
    const layers = outputs.length;
    const width = layers * 2;
    const frames = outputs[0][0].length;
    let written = 0;
    let played = 0;
    let ended = false;
    while (written < frames && this.chunks.length > 0 && !ended) {
      const { samples, last } = this.chunks[0];
      const count = Math.min(samples.length / width - this.offset, frames - written);
      for (let layer = 0; layer < layers; ++layer) {
        const [left, right] = outputs[layer];
        for (let i = 0; i < count; ++i) {
          const k = (this.offset + i) * width + 2 * layer;
          left[written + i] = samples[k];
          right[written + i] = samples[k + 1];
        }
      }
      written += count;
      this.offset += count;
      if (this.offset * width < samples.length) {
        continue;
      }
      this.chunks.shift();
      this.offset = 0;
      played += samples.length / width;
      ended = last;
      if (!last) {
        this.stream.postMessage(samples, [samples.buffer]);
      }
    }
    for (const [left, right] of outputs) {
      left.fill(0, written);
      right.fill(0, written);
    }
    // Before its first chunk the track has not begun; after it, a gap is the worker late.
    this.started = this.started || written > 0;
    const starved = this.started && !ended ? frames - written : 0;
    if (played > 0 || starved > 0 || ended) {
      this.port.postMessage({ played, starved, ended });
    }
    this.over = ended;
    return !ended;
  }
}

registerProcessor(kMusicProcessor, MusicTrackProcessor);
