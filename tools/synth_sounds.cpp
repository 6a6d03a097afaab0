// Makes the game's sounds; the WAV files in assets/Sounds are its output, checked in.
// To regenerate them, from the repository root:
//   cmake --build build --target mergewave_synth_sounds
//   build/mergewave_synth_sounds assets/Sounds
// The same build gives the same files: the noise comes from our own generator and nothing
// depends on the time or the machine's state. Each sound prints its length and peak. The
// music is not here: the score (assets/music) is rendered as the game plays it.

#include "synth/effect_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using synth::Signal;

void putLittleEndian(std::ofstream& out, const std::uint32_t value, const int bytes) {
  for (int b = 0; b < bytes; ++b) {
    out.put(static_cast<char>((value >> (8 * b)) & 0xFFU));
  }
}

// 16-bit mono PCM at `rate`. Returns the samples as written.
std::vector<std::int16_t> writeWav(const std::string& path, const Signal& s, const int rate,
                                   bool& ok) {
  const std::vector<std::int16_t> pcm = synth::sixteenBits(s);
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write("RIFF", 4);
  putLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLittleEndian(out, 16, 4); // fmt chunk size
  putLittleEndian(out, 1, 2);  // PCM
  putLittleEndian(out, 1, 2);  // mono
  putLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(rate * 2), 4); // bytes a second
  putLittleEndian(out, 2, 2);                                    // bytes a frame
  putLittleEndian(out, 16, 2);                                   // bits a sample
  out.write("data", 4);
  putLittleEndian(out, dataBytes, 4);
  for (const std::int16_t v : pcm) {
    putLittleEndian(out, static_cast<std::uint16_t>(v), 2);
  }
  out.close();
  ok = static_cast<bool>(out);
  return pcm;
}

// What a listener would notice: the length, the peak, roughly how high the attack sits (zero
// crossings over the first 50 ms: a thump reads low, a zap high), and how each end meets
// silence.
void report(const synth::Effect& sound, const std::vector<std::int16_t>& pcm, const bool written) {
  int peak = 0;
  for (const std::int16_t v : pcm) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  const double length = static_cast<double>(pcm.size()) / sound.rate;
  std::printf("%-12s %6.3f s  %5d Hz  peak %.2f dBFS", std::string(sound.name).c_str(), length,
              sound.rate, 20 * std::log10(peak / 32768.0));
  const std::size_t attack = std::min(pcm.size(), static_cast<std::size_t>(0.05 * sound.rate));
  int crossings = 0;
  for (std::size_t i = 1; i < attack; ++i) {
    crossings += (pcm[i - 1] < 0) != (pcm[i] < 0) ? 1 : 0;
  }
  std::printf("  attack ~%.0f Hz  ends %d, %d", crossings / 2.0 / (attack / double(sound.rate)),
              pcm.front(), pcm.back());
  std::printf("%s\n", written ? "" : "  (NOT WRITTEN)");
}

} // namespace

int main(const int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth_sounds OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  int failures = 0;
  for (const synth::Effect& sound : synth::effectList()) {
    const Signal s = sound.make();
    bool ok = false;
    const std::vector<std::int16_t> pcm =
        writeWav(folder + "/" + std::string(sound.name) + ".wav", s, sound.rate, ok);
    report(sound, pcm, ok);
    if (!ok || static_cast<double>(pcm.size()) / sound.rate >= sound.longest) {
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
