// The end of the page's mix: a compressor set as a limiter, which keeps many voices at once
// from clipping, then a gentle saturation, then the speakers.

// A limiter: nothing changes under the threshold, and above it every 20 dB more come out as
// 1 dB more, reached within a millisecond and let go gently.
const kLimiter = { threshold: -3, knee: 0, ratio: 20, attack: 0.001, release: 0.2 };
// The compressor raises everything by a make-up gain that follows from those settings (its
// curve at full scale, to the power 0.6); a gain after it takes that back out, so that a
// quiet mix comes out as it went in.
const kMakeupUndone = Math.pow(Math.pow(10, (kLimiter.threshold * (1 - 1 / kLimiter.ratio)) / 20), 0.6);
// The compressor follows the mix's level, not each sample, so the peaks of a dense mix still
// poke through. A last, gentle saturation takes them: straight up to kSaturatesFrom, then
// curving towards full scale, never reaching it.
const kSaturatesFrom = 0.85;
const kSaturatorRange = 4;

function saturationCurve() {
  const points = 4097;
  const curve = new Float32Array(points);
  const bend = 1 - kSaturatesFrom;
  for (let k = 0; k < points; ++k) {
    const x = kSaturatorRange * ((2 * k) / (points - 1) - 1);
    const over = Math.abs(x) - kSaturatesFrom;
    curve[k] = over <= 0 ? x : Math.sign(x) * (kSaturatesFrom + bend * Math.tanh(over / bend));
  }
  return curve;
}

// The limiter for context `c`: its input node; it ends at the speakers.
export function makeLimiter(c) {
  const limiter = c.createDynamicsCompressor();
  for (const setting of ['threshold', 'knee', 'ratio', 'attack', 'release']) {
    limiter[setting].value = kLimiter[setting];
  }
  // The shaper reads -1..1, so the mix comes in scaled down by its range.
  const undo = c.createGain();
  undo.gain.value = kMakeupUndone / kSaturatorRange;
  const saturator = c.createWaveShaper();
  saturator.curve = saturationCurve();
  limiter.connect(undo);
  undo.connect(saturator);
  saturator.connect(c.destination);
  return limiter;
}
