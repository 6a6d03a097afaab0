// Makes the game's sound effects; the WAV files in assets/Sounds are its output, checked in.
// To regenerate them, from the repository root:
//   cmake --build build --target mergewave_synth_sounds
//   build/mergewave_synth_sounds assets/Sounds
// The same build gives the same files: the noise comes from our own generator and nothing
// depends on the time or the machine's state. Each sound prints its length and peak.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
// -3 dBFS leaves headroom for several sounds at once before the mixer has to clip.
constexpr double kPeakDb = -3.0;
constexpr double kLongest = 0.6;

using Signal = std::vector<double>;

// xorshift32: small, fast and the same everywhere; each sound seeds its own.
class Noise {
public:
  explicit Noise(const std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

private:
  std::uint32_t state_;
};

// A frequency that glides from `from` to `to`, most of the way within `time` seconds.
struct Sweep {
  double from;
  double to;
  double time;
  double at(const double t) const { return to + (from - to) * std::exp(-t / time); }
};

// Rises linearly over `attack`, then falls by e every `decay` seconds.
struct Envelope {
  double attack;
  double decay;
  double at(const double t) const {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
  }
};

double seconds(const std::size_t i) {
  return static_cast<double>(i) / kRate;
}

std::size_t samplesFor(const double duration) {
  return static_cast<std::size_t>(duration * kRate);
}

// One-pole filters, cutoff in Hz.
class LowPass {
public:
  explicit LowPass(const double cutoff) : k_(1 - std::exp(-kTwoPi * cutoff / kRate)) {}
  double operator()(const double x) { return y_ += k_ * (x - y_); }

private:
  double k_;
  double y_ = 0;
};

class HighPass {
public:
  explicit HighPass(const double cutoff) : low_(cutoff) {}
  double operator()(const double x) { return x - low_(x); }

private:
  LowPass low_;
};

// Sum of the first harmonics at 1/n, kept under Nyquist so the sweep never aliases.
double brightWave(const double phase, const double frequency, const int harmonics) {
  double sum = 0;
  for (int n = 1; n <= harmonics && n * frequency < kRate / 2.0; ++n) {
    sum += std::sin(phase * n) / n;
  }
  return sum;
}

// A sine whose frequency follows `sweep`, shaped by `envelope`.
Signal sweptTone(const double duration, const Sweep sweep, const Envelope envelope,
                 const int harmonics = 1) {
  Signal out(samplesFor(duration));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i);
    const double f = sweep.at(t);
    out[i] = brightWave(phase, f, harmonics) * envelope.at(t);
    phase = std::fmod(phase + kTwoPi * f / kRate, kTwoPi);
  }
  return out;
}

// Noise through a band (low and high cutoffs), shaped by `envelope`.
Signal noiseBurst(const double duration, const std::uint32_t seed, const double lowCut,
                  const double highCut, const Envelope envelope, const double startsAt = 0) {
  Signal out(samplesFor(duration));
  Noise noise(seed);
  HighPass high(lowCut);
  LowPass low(highCut);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i) - startsAt;
    const double x = low(high(noise.next()));
    out[i] = t < 0 ? 0 : x * envelope.at(t);
  }
  return out;
}

Signal mix(const std::vector<std::pair<double, Signal>>& parts) {
  std::size_t length = 0;
  for (const auto& part : parts) {
    length = std::max(length, part.second.size());
  }
  Signal out(length, 0.0);
  for (const auto& [gain, signal] : parts) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
      out[i] += gain * signal[i];
    }
  }
  return out;
}

// Rounds a thump off like an overdriven speaker, which makes it sound heavier.
Signal saturate(Signal s, const double drive) {
  for (double& x : s) {
    x = std::tanh(x * drive) / std::tanh(drive);
  }
  return s;
}

// No offset (a thump's sweep leaves some), a one-millisecond fade in and a fade out that lands
// on zero, so neither end clicks; then the peak at kPeakDb.
Signal finish(Signal s) {
  HighPass dc(20);
  for (double& x : s) {
    x = dc(x);
  }
  const std::size_t fadeIn = std::min(s.size() / 4, samplesFor(0.001));
  const std::size_t fadeOut = std::min(s.size() / 2, samplesFor(0.012));
  for (std::size_t i = 0; i < fadeIn; ++i) {
    s[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeIn));
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    const double k = static_cast<double>(i) / static_cast<double>(fadeOut - 1);
    s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * k);
  }
  double peak = 0;
  for (const double x : s) {
    peak = std::max(peak, std::fabs(x));
  }
  const double target = std::pow(10.0, kPeakDb / 20);
  for (double& x : s) {
    x = peak > 0 ? x * target / peak : 0;
  }
  return s;
}

Signal click() {
  return finish(mix({
      {1.0, sweptTone(0.035, {2600, 1900, 0.01}, {0.0005, 0.006})},
      {0.3, noiseBurst(0.035, 11, 3000, 9000, {0.0002, 0.002})},
  }));
}

Signal tank() {
  return finish(saturate(mix({
                             {1.0, sweptTone(0.42, {150, 42, 0.05}, {0.002, 0.11})},
                             {0.35, noiseBurst(0.42, 23, 40, 700, {0.001, 0.03})},
                         }),
                         2.2));
}

Signal turret() {
  return finish(mix({
      {1.0, sweptTone(0.16, {760, 260, 0.018}, {0.001, 0.032}, 3)},
      {0.45, noiseBurst(0.16, 37, 600, 3500, {0.0005, 0.01})},
  }));
}

Signal bigGun() {
  return finish(saturate(mix({
                             {1.0, sweptTone(0.58, {95, 30, 0.09}, {0.003, 0.16})},
                             {0.5, noiseBurst(0.58, 41, 30, 380, {0.004, 0.19})},
                             {0.35, noiseBurst(0.58, 43, 1500, 8000, {0.0005, 0.008})},
                         }),
                         1.8));
}

Signal laser() {
  return finish(mix({
      {1.0, sweptTone(0.3, {2600, 280, 0.07}, {0.001, 0.1}, 6)},
      {0.6, sweptTone(0.3, {2640, 290, 0.07}, {0.001, 0.09}, 6)},
  }));
}

Signal machineGun() {
  // Three quick cracks, each weaker: the rattle of one burst.
  return finish(mix({
      {1.0, noiseBurst(0.085, 53, 700, 6000, {0.0005, 0.007})},
      {0.6, noiseBurst(0.085, 59, 700, 6000, {0.0005, 0.006}, 0.022)},
      {0.35, noiseBurst(0.085, 61, 700, 6000, {0.0005, 0.005}, 0.044)},
      {0.8, sweptTone(0.085, {190, 90, 0.01}, {0.001, 0.012})},
  }));
}

void putLittleEndian(std::ofstream& out, const std::uint32_t value, const int bytes) {
  for (int b = 0; b < bytes; ++b) {
    out.put(static_cast<char>((value >> (8 * b)) & 0xFFU));
  }
}

// 16-bit mono PCM at kRate. Returns the samples as written.
std::vector<std::int16_t> writeWav(const std::string& path, const Signal& s, bool& ok) {
  std::vector<std::int16_t> pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
  }
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write("RIFF", 4);
  putLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLittleEndian(out, 16, 4); // fmt chunk size
  putLittleEndian(out, 1, 2);  // PCM
  putLittleEndian(out, 1, 2);  // mono
  putLittleEndian(out, kRate, 4);
  putLittleEndian(out, kRate * 2, 4); // bytes a second
  putLittleEndian(out, 2, 2);         // bytes a frame
  putLittleEndian(out, 16, 2);        // bits a sample
  out.write("data", 4);
  putLittleEndian(out, dataBytes, 4);
  for (const std::int16_t v : pcm) {
    putLittleEndian(out, static_cast<std::uint16_t>(v), 2);
  }
  out.close();
  ok = static_cast<bool>(out);
  return pcm;
}

} // namespace

int main(const int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth_sounds OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  struct Sound {
    const char* name;
    std::function<Signal()> make;
  };
  const std::vector<Sound> sounds = {
      {"click", click},     {"s_Tank", tank},   {"s_Turrel", turret},
      {"s_BigGun", bigGun}, {"s_Laser", laser}, {"s_MG", machineGun},
  };
  int failures = 0;
  for (const Sound& sound : sounds) {
    const Signal s = sound.make();
    const std::string path = folder + "/" + sound.name + ".wav";
    bool ok = false;
    const std::vector<std::int16_t> pcm = writeWav(path, s, ok);
    int peak = 0;
    for (const std::int16_t v : pcm) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    // Zero crossings over the first 50 ms say roughly how high the attack sits: a thump
    // should read low, a zap high.
    const std::size_t attack = std::min(pcm.size(), samplesFor(0.05));
    int crossings = 0;
    for (std::size_t i = 1; i < attack; ++i) {
      crossings += (pcm[i - 1] < 0) != (pcm[i] < 0) ? 1 : 0;
    }
    const double length = static_cast<double>(pcm.size()) / kRate;
    std::printf("%-9s %.3f s  peak %.2f dBFS  attack ~%.0f Hz  ends %d, %d%s\n", sound.name, length,
                20 * std::log10(peak / 32768.0), crossings / 2.0 / seconds(attack), pcm.front(),
                pcm.back(), ok ? "" : "  (NOT WRITTEN)");
    if (!ok || length >= kLongest) {
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
