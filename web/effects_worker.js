// The page's effects worker: it runs mergewave-effects.wasm (the desktop's synthesiser,
// src/app/web_effects_main.cpp), makes every effect once and sends each to the page as it is
// made, then ends. The build joins it into a script of its own, mergewave-effects-worker.js,
// which the page starts after its first frame.
//
//   worker -> page   { name, rate, samples }   an effect's clip name ("Sounds/click"), its
//                                              rate and its samples as floats, as a browser
//                                              decodes the 16 bits of its WAV file
//                    { done: count }           every effect is made
//                    { failed: reason }
'use strict';

const imports = {
  // The synthesiser reads nothing and writes nothing: it only ends when it has to.
  wasi_snapshot_preview1: {
    proc_exit: (code) => {
      throw new Error(`the effects stopped (${code})`);
    },
  },
  env: { emscripten_notify_memory_growth: () => {} },
};

function text(effects, pointer) {
  const bytes = new Uint8Array(effects.memory.buffer, pointer);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

function makeEvery(effects) {
  const count = effects.mw_effects_count();
  for (let e = 0; e < count; ++e) {
    const made = effects.mw_effects_make(e);
    const length = effects.mw_effects_length(made);
    // Read after the call: the memory may have grown during it.
    const pcm = new Int16Array(effects.memory.buffer, effects.mw_effects_samples(made), length);
    const samples = new Float32Array(length);
    for (let i = 0; i < length; ++i) {
      samples[i] = pcm[i] / 32768;
    }
    effects.mw_effects_free(made);
    self.postMessage({ name: `Sounds/${text(effects, effects.mw_effects_name(e))}`, rate: effects.mw_effects_rate(e), samples }, [samples.buffer]);
  }
  return count;
}

fetch('mergewave-effects.wasm')
  .then((response) => {
    if (!response.ok) {
      throw new Error(`mergewave-effects.wasm: HTTP ${response.status}`);
    }
    return response.arrayBuffer();
  })
  .then((bytes) => WebAssembly.instantiate(bytes, imports))
  .then(({ instance }) => {
    const effects = instance.exports;
    effects._initialize();
    self.postMessage({ done: makeEvery(effects) });
  })
  .catch((e) => self.postMessage({ failed: String(e) }))
  .finally(() => self.close());
