// The sound effects, made in the page rather than downloaded: the effects worker
// (mergewave-effects-worker.js, the desktop's synthesiser in mergewave-effects.wasm) makes
// each after the first frame, and it is kept in `clips` under its name ("Sounds/click"), a
// buffer at the effect's own rate holding the samples of its WAV file. An effect asked for
// before it is there is not heard: it is counted as dropped, for the tests, and the game goes
// on without it, as it does before the first touch.
export function makeClips(clips) {
  const effects = {
    // idle, making, ready or failed
    state: 'idle',
    dropped: 0,
  };

  function supported() {
    return typeof Worker === 'function' && typeof WebAssembly === 'object' && typeof AudioBuffer === 'function';
  }

  function keep({ name, rate, samples }) {
    try {
      const buffer = new AudioBuffer({ length: samples.length, numberOfChannels: 1, sampleRate: rate });
      buffer.copyToChannel(samples, 0);
      clips.set(name, buffer);
    } catch (e) {
      console.warn(`mergewave: cannot keep sound ${name}: ${e}; it stays silent`);
    }
  }

  // Starts the worker; `made` hears once every effect is there, or none will be.
  function make(made) {
    if (effects.state !== 'idle') {
      return;
    }
    if (!supported()) {
      effects.state = 'failed';
      return;
    }
    effects.state = 'making';
    const worker = new Worker('mergewave-effects-worker.js');
    const end = (state) => {
      worker.terminate();
      effects.state = state;
      made();
    };
    worker.onmessage = ({ data }) => {
      if (data.samples) {
        keep(data);
      } else if ('done' in data) {
        end('ready');
      } else {
        console.warn(`mergewave: the page plays without its sound effects: ${data.failed}`);
        end('failed');
      }
    };
    worker.onerror = (event) => {
      console.warn(`mergewave: the page plays without its sound effects: ${event.message || 'the worker did not start'}`);
      end('failed');
    };
  }

  return {
    state: effects,
    make,
    coming: () => effects.state === 'idle' || effects.state === 'making',
    countDropped: () => {
      effects.dropped += 1;
    },
  };
}
