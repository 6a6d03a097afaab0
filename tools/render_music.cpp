// Renders the score's tracks, to listen to and to measure. Not part of the game:
//   build/ci/mergewave_music_render [--rate N] [--out FOLDER] [--layers] [--measure]
//                                   [--track NAME] [--samples FROM COUNT] [SCORE]
// Each track is rendered once through (a loop: its intro and one turn, then a little more to
// hear the seam), timed, and with --out written as 16-bit stereo WAV (with --layers also one
// file per layer). --measure adds what scripts/sound_report.sh reports: the loudness of each
// section and the loop's repeat period, found by the autocorrelation of the rendered music.
// --samples writes frames FROM .. FROM + COUNT of the --track's every layer to standard
// output as they come from the renderer, 32-bit floats, and nothing else: the page's tests
// compare them with what the page's music worker renders.
#include "music/score.h"
#include "music/score_parser.h"
#include "music/track_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using mw::music::Score;
using mw::music::Track;
using mw::music::TrackRenderer;

// What the tool renders beyond a loop's turn, so that the seam is heard.
constexpr double kPastTheSeam = 8;

void putLittleEndian(std::ofstream& out, const std::uint32_t value, const int bytes) {
  for (int b = 0; b < bytes; ++b) {
    out.put(static_cast<char>((value >> (8 * b)) & 0xFFU));
  }
}

bool writeWav(const std::string& path, const std::vector<float>& stereo, const int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write("RIFF", 4);
  putLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLittleEndian(out, 16, 4);
  putLittleEndian(out, 1, 2); // PCM
  putLittleEndian(out, 2, 2); // stereo
  putLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(rate * 4), 4);
  putLittleEndian(out, 4, 2);
  putLittleEndian(out, 16, 2);
  out.write("data", 4);
  putLittleEndian(out, dataBytes, 4);
  for (const float s : stereo) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767);
    putLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
  }
  return static_cast<bool>(out);
}

double decibels(const double level) {
  return level > 0 ? 20 * std::log10(level) : -200;
}

struct Rendered {
  std::vector<float> layers; // frames x layers x 2
  std::size_t frames = 0;
  double seconds = 0; // to render
};

Rendered render(const Score& score, const std::size_t track, const int rate,
                const double extraSeconds) {
  TrackRenderer renderer(score, track, rate);
  const std::size_t width = renderer.layerCount() * 2;
  std::size_t frames = 0;
  if (score.tracks[track].loops) {
    frames = static_cast<std::size_t>(renderer.loopStartFrame() + renderer.loopFrames()) +
             static_cast<std::size_t>(extraSeconds * rate);
  }
  Rendered r;
  constexpr std::size_t kChunk = 4096;
  const auto start = std::chrono::steady_clock::now();
  std::vector<float> chunk(kChunk * width);
  while (score.tracks[track].loops ? r.frames < frames : !renderer.finished()) {
    const std::size_t n = score.tracks[track].loops ? std::min(kChunk, frames - r.frames) : kChunk;
    renderer.render(chunk.data(), n);
    r.layers.insert(r.layers.end(), chunk.begin(),
                    chunk.begin() + static_cast<std::ptrdiff_t>(n * width));
    r.frames += n;
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

std::vector<float> mixed(const Rendered& r, const std::size_t layers,
                         const std::optional<std::size_t> only = std::nullopt) {
  std::vector<float> stereo(r.frames * 2, 0.0f);
  for (std::size_t f = 0; f < r.frames; ++f) {
    for (std::size_t l = 0; l < layers; ++l) {
      if (!only || *only == l) {
        stereo[2 * f] += r.layers[(f * layers + l) * 2];
        stereo[2 * f + 1] += r.layers[(f * layers + l) * 2 + 1];
      }
    }
  }
  return stereo;
}

void fft(std::vector<std::complex<double>>& a, const bool inverse) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) {
      j ^= bit;
    }
    j ^= bit;
    if (i < j) {
      std::swap(a[i], a[j]);
    }
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = 2 * 3.14159265358979323846 / static_cast<double>(len) * (inverse ? 1 : -1);
    const std::complex<double> turn(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= turn;
      }
    }
  }
  if (inverse) {
    for (auto& x : a) {
      x /= static_cast<double>(n);
    }
  }
}

// The loop's repeat period, from the autocorrelation of the music from the loop's start:
// how alike the signal is to itself `lag` later, over one turn of the loop, for every lag up
// to a turn and a bit. The music is taken as its loudness over 10 ms, every millisecond, which
// keeps what a listener hears repeat (the notes, their rhythm) and leaves out the phases of
// the waves.
void measurePeriod(const std::vector<float>& stereo, const std::size_t loopStart,
                   const std::size_t loopFrames, const int rate) {
  constexpr std::size_t kPerSecond = 1000;
  const std::size_t hop = static_cast<std::size_t>(rate) / kPerSecond;
  const std::size_t span = 10 * hop;
  const std::size_t frames = stereo.size() / 2;
  std::vector<double> energy(frames + 1, 0);
  for (std::size_t i = 0; i < frames; ++i) {
    const double m = 0.5 * (stereo[2 * i] + stereo[2 * i + 1]);
    energy[i + 1] = energy[i] + m * m;
  }
  std::vector<double> envelope;
  for (std::size_t f = loopStart; f + span <= frames; f += hop) {
    envelope.push_back(std::sqrt((energy[f + span] - energy[f]) / static_cast<double>(span)));
  }
  double mean = 0;
  for (const double e : envelope) {
    mean += e;
  }
  mean /= static_cast<double>(envelope.size());
  for (double& e : envelope) {
    e -= mean;
  }
  const std::size_t window = std::min(loopFrames / hop, envelope.size() / 2);
  std::size_t size = 1;
  while (size < 2 * envelope.size()) {
    size <<= 1;
  }
  std::vector<std::complex<double>> a(size), b(size);
  for (std::size_t i = 0; i < window; ++i) {
    a[i] = envelope[i];
  }
  for (std::size_t i = 0; i < envelope.size(); ++i) {
    b[i] = envelope[i];
  }
  fft(a, false);
  fft(b, false);
  for (std::size_t i = 0; i < size; ++i) {
    a[i] = std::conj(a[i]) * b[i];
  }
  fft(a, true);
  // Normalised by the energy of the window and of the stretch it is compared with.
  std::vector<double> prefix(envelope.size() + 1, 0);
  for (std::size_t i = 0; i < envelope.size(); ++i) {
    prefix[i + 1] = prefix[i] + envelope[i] * envelope[i];
  }
  const double own = prefix[window];
  const std::size_t longest = envelope.size() - window;
  const std::size_t shortest = kPerSecond;
  double bestBelow = -1;
  std::size_t bestLag = 0;
  std::optional<std::size_t> period;
  for (std::size_t lag = shortest; lag <= longest; ++lag) {
    const double other = prefix[lag + window] - prefix[lag];
    const double r = a[lag].real() / std::sqrt(own * other);
    if (!period && r > 0.95) {
      period = lag;
    }
    if (lag + kPerSecond / 2 < loopFrames / hop && r > bestBelow) {
      bestBelow = r;
      bestLag = lag;
    }
  }
  std::printf(
      "  repeat period (autocorrelation over 0.95): %s; the loop is %.1f s\n",
      period
          ? (std::to_string(static_cast<double>(*period) / kPerSecond).substr(0, 6) + " s").c_str()
          : "none within the render",
      static_cast<double>(loopFrames) / rate);
  std::printf("  most alike before that: %.2f at %.1f s\n", bestBelow,
              static_cast<double>(bestLag) / kPerSecond);
}

void measureSections(const Track& track, const std::vector<float>& stereo, const int rate) {
  std::printf("  %-10s %8s %9s %9s\n", "section", "starts", "RMS dB", "peak dB");
  double at = 0;
  for (const std::size_t s : track.form) {
    const double length = track.sections[s].bars * track.secondsPerBar();
    const auto from = static_cast<std::size_t>(at * rate);
    const auto to = std::min(static_cast<std::size_t>((at + length) * rate), stereo.size() / 2);
    double sum = 0;
    float peak = 0;
    for (std::size_t f = from; f < to; ++f) {
      sum += 0.5 * (stereo[2 * f] * stereo[2 * f] + stereo[2 * f + 1] * stereo[2 * f + 1]);
      peak = std::max({peak, std::fabs(stereo[2 * f]), std::fabs(stereo[2 * f + 1])});
    }
    std::printf("  %-10s %7.1fs %9.1f %9.1f\n", track.sections[s].name.c_str(), at,
                decibels(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)))),
                decibels(peak));
    at += length;
  }
}

// The frames of `track` from `from`, rendered in the chunks a player would use (which makes no
// difference to them), written to standard output.
int writeSamples(const Score& score, const std::size_t track, const int rate,
                 const std::uint64_t from, const std::uint64_t count) {
  TrackRenderer renderer(score, track, rate);
  constexpr std::uint64_t kChunk = 4096;
  std::vector<float> chunk(kChunk * renderer.layerCount() * 2);
  for (std::uint64_t done = 0; done < from + count;) {
    const std::uint64_t frames = std::min(kChunk, from + count - done);
    // The chunk that crosses `from` is split there, so that what is written starts with it.
    const std::uint64_t part = done < from ? std::min(frames, from - done) : frames;
    renderer.render(chunk.data(), part);
    if (done >= from) {
      std::fwrite(chunk.data(), sizeof(float), part * renderer.layerCount() * 2, stdout);
    }
    done += part;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(const int argc, char** argv) {
  std::string scorePath = MERGEWAVE_SCORE;
  std::string out;
  std::string only;
  int rate = 48000;
  bool layers = false;
  bool measure = false;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> samples;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rate" && i + 1 < argc) {
      rate = std::stoi(argv[++i]);
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--track" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--layers") {
      layers = true;
    } else if (a == "--measure") {
      measure = true;
    } else if (a == "--samples" && i + 2 < argc) {
      samples.emplace(std::stoull(argv[i + 1]), std::stoull(argv[i + 2]));
      i += 2;
    } else if (!a.empty() && a[0] != '-') {
      scorePath = a;
    } else {
      std::fprintf(stderr, "usage: mergewave_music_render [--rate N] [--out FOLDER] [--layers] "
                           "[--measure] [--track NAME] [--samples FROM COUNT] [SCORE]\n");
      return 2;
    }
  }
  std::ifstream file(scorePath);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) {
    std::fprintf(stderr, "render music: cannot read %s\n", scorePath.c_str());
    return 2;
  }
  const mw::music::ParsedScore parsed = mw::music::parseScore(text.str());
  if (!parsed.score) {
    std::fprintf(stderr, "%s: %s\n", scorePath.c_str(), parsed.error.c_str());
    return 1;
  }
  const Score& score = *parsed.score;
  if (samples) {
    for (std::size_t t = 0; t < score.tracks.size(); ++t) {
      if (score.tracks[t].name == only) {
        return writeSamples(score, t, rate, samples->first, samples->second);
      }
    }
    std::fprintf(stderr, "render music: --samples needs the --track of a track of %s\n",
                 scorePath.c_str());
    return 2;
  }
  double totalAudio = 0;
  double totalTime = 0;
  for (std::size_t t = 0; t < score.tracks.size(); ++t) {
    const Track& track = score.tracks[t];
    if (!only.empty() && track.name != only) {
      continue;
    }
    const bool loops = track.loops;
    const Rendered r = render(score, t, rate, loops ? kPastTheSeam : 0);
    const std::vector<float> stereo = mixed(r, track.layers.size());
    double sum = 0;
    float peak = 0;
    for (const float s : stereo) {
      sum += static_cast<double>(s) * s;
      peak = std::max(peak, std::fabs(s));
    }
    const double audio = static_cast<double>(r.frames) / rate;
    totalAudio += audio;
    totalTime += r.seconds;
    std::printf("%-12s %6.1f s of audio in %.3f s (%.0fx real time), RMS %.1f dB, peak %.1f dB",
                track.name.c_str(), audio, r.seconds, audio / r.seconds,
                decibels(std::sqrt(sum / static_cast<double>(stereo.size()))), decibels(peak));
    if (loops) {
      std::printf(", loop of %.1f s from %.1f s",
                  track.bars(track.loopFrom) * track.secondsPerBar(),
                  track.bars() * track.secondsPerBar() -
                      track.bars(track.loopFrom) * track.secondsPerBar());
    }
    std::printf("\n");
    if (!out.empty()) {
      writeWav(out + "/" + track.name + ".wav", stereo, rate);
      if (layers) {
        for (std::size_t l = 0; l < track.layers.size(); ++l) {
          writeWav(out + "/" + track.name + "_" + track.layers[l] + ".wav",
                   mixed(r, track.layers.size(), l), rate);
        }
      }
    }
    if (measure) {
      measureSections(track, stereo, rate);
      if (loops) {
        const TrackRenderer probe(score, t, rate);
        // Two turns, so that every lag up to a turn has a turn to compare.
        const Rendered twice =
            render(score, t, rate, static_cast<double>(probe.loopFrames()) / rate + kPastTheSeam);
        measurePeriod(mixed(twice, track.layers.size()),
                      static_cast<std::size_t>(probe.loopStartFrame()),
                      static_cast<std::size_t>(probe.loopFrames()), rate);
      }
    }
  }
  std::printf("all tracks: %.1f s of audio in %.3f s\n", totalAudio, totalTime);
  return 0;
}
