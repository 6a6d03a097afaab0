// The effects the desktop plays from assets/Sounds are what the synthesiser makes now, sample
// for sample: the page makes them with the same code instead of downloading the files, so a
// file that fell behind its recipe would sound different in the two.

#include "drivers/sdl/wav_clip_loader.h"
#include "synth/effect_list.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSounds = std::filesystem::path(MERGEWAVE_SOURCE_DIR) / "assets/Sounds";

TEST(SynthEffects, EveryWavFileIsItsEffectAsTheDesktopPlaysIt) {
  for (const synth::Effect& effect : synth::effectList()) {
    SCOPED_TRACE(std::string(effect.name));
    std::string error;
    const auto clip =
        mw::loadWavClip((kSounds / (std::string(effect.name) + ".wav")).string(), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->sampleRate, effect.rate);
    const std::vector<std::int16_t> made = synth::sixteenBits(effect.make());
    ASSERT_EQ(clip->samples.size(), made.size());
    EXPECT_LT(static_cast<double>(made.size()) / effect.rate, effect.longest);
    for (std::size_t i = 0; i < made.size(); ++i) {
      // A 16-bit sample is played as itself over 32768, on the desktop as in the page.
      ASSERT_EQ(clip->samples[i], static_cast<float>(made[i]) / 32768.0f) << "at sample " << i;
    }
  }
}

TEST(SynthEffects, TheListHasAnEffectForEveryWavFileAndNoMore) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
    if (entry.path().extension() == ".wav") {
      files.insert(entry.path().stem().string());
    }
  }
  std::set<std::string> listed;
  for (const synth::Effect& effect : synth::effectList()) {
    listed.insert(std::string(effect.name));
  }
  EXPECT_EQ(listed, files);
}

TEST(SynthEffects, SixteenBitsClampAndRoundToNearest) {
  const std::vector<std::int16_t> expected = {0, 1, -1, 32767, -32767, 32767, -32767, 16384};
  EXPECT_EQ(synth::sixteenBits({0.0, 0.6 / 32767, -0.6 / 32767, 1.0, -1.0, 1.5, -2.0, 0.5}),
            expected);
}

} // namespace
