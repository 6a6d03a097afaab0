// What the page, its music worker and its music worklet say to each other, and how far ahead
// the worker renders.
//
//   page -> worker   { start: id, track, rate, port }  render track `track` from its
//                                                     beginning at `rate`, into `port`
//                    { stop: id }                      that stream is no longer heard
//   worker -> page   { tracks: [{ name, layers }] }    the score is ready, or
//                    { failed: reason }
//   worker -> worklet, on the port
//                    { samples, last }                 the next chunk: kChunkFrames frames of
//                                                     every layer, left then right, layer by
//                                                     layer; `last` when a track played once
//                                                     has ended with it
//   worklet -> worker, on the port
//                    samples                           a chunk played, to be filled again
//   page -> worklet  { stream: port } / { end: true }
//   worklet -> page  { played: frames, starved: frames } / { ended: true }

// The AudioWorkletProcessor's name.
export const kMusicProcessor = 'mergewave-music';
// About 85 ms at 48 kHz: a message a chunk is no burden, and the worker, a thread of its own,
// need not wake often.
export const kChunkFrames = 4096;
// Chunks rendered before they are heard, a third of a second: a busy phone's worker may be
// late by that much before a gap is heard. The music's volumes are gains after the worklet,
// so rendering ahead delays nothing the game does to them.
export const kChunksAhead = 4;
