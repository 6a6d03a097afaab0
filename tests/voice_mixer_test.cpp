#include "drivers/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace mw {
namespace {

PcmClip constantClip(const std::size_t samples, const int rate, const float level = 0.5f) {
  return {std::vector<float>(samples, level), rate};
}

TEST(VoiceMixerTest, WhenEveryVoiceIsBusyOnlyAMoreImportantSoundStealsTheLeastImportant) {
  struct Case {
    std::vector<std::int32_t> playing; // started in this order
    std::int32_t incoming;
    std::optional<std::size_t> voice;
  };
  const std::vector<Case> cases = {
      {{128, 200, 200}, 50, 1},  // the older of the two least important
      {{128, 200, 200}, 199, 1}, // one better is enough
      {{128, 200, 200}, 200, std::nullopt},
      {{10, 30, 20}, 5, 1},
      {{10, 30, 20}, 30, std::nullopt},
      {{10, 30, 20}, 250, std::nullopt},
      {{30, 30, 30}, 0, 0},
  };
  const PcmClip old = constantClip(1000, 48000);
  const PcmClip fresh = constantClip(1000, 48000);
  for (const Case& c : cases) {
    VoiceMixer mixer(48000, 3);
    for (const std::int32_t p : c.playing) {
      ASSERT_TRUE(mixer.start(old, 1, 1, p));
    }
    EXPECT_EQ(mixer.start(fresh, 1, 1, c.incoming), c.voice) << "incoming " << c.incoming;
    for (std::size_t v = 0; v < 3; ++v) {
      const bool replaced = c.voice == v;
      EXPECT_EQ(mixer.voices()[v].clip, replaced ? &fresh : &old);
      EXPECT_EQ(mixer.voices()[v].priority, replaced ? c.incoming : c.playing[v]);
    }
  }
}

TEST(VoiceMixerTest, AFreeVoiceIsUsedFirstAndAFinishedSoundFreesItsVoice) {
  VoiceMixer mixer(1000, 2);
  const PcmClip shortClip = constantClip(11, 1000);
  const PcmClip longClip = constantClip(1000, 1000);
  ASSERT_EQ(mixer.start(longClip, 1, 1, 0), 0U);
  // The least important sound still gets the free voice.
  ASSERT_EQ(mixer.start(shortClip, 1, 1, 255), 1U);
  EXPECT_EQ(mixer.start(shortClip, 1, 1, 255), std::nullopt);
  std::vector<float> out(20);
  mixer.mix(out.data(), out.size(), 1);
  EXPECT_EQ(mixer.activeVoiceCount(), 1U);
  EXPECT_EQ(mixer.start(shortClip, 1, 1, 255), 1U);
}

TEST(VoiceMixerTest, PitchAndRatesSetTheLengthAndNeighboursAreInterpolated) {
  struct Case {
    int clipRate;
    int outputRate;
    float pitch;
    std::size_t frames; // frames with sound
  };
  // 101 samples make 100 steps between neighbours.
  const std::vector<Case> cases = {
      {1000, 1000, 1, 100}, {1000, 2000, 1, 200},    {1000, 1000, 2, 50},
      {2000, 1000, 1, 50},  {1000, 1000, 0.5f, 200},
  };
  for (const Case& c : cases) {
    VoiceMixer mixer(c.outputRate);
    const PcmClip clip = constantClip(101, c.clipRate);
    ASSERT_TRUE(mixer.start(clip, 1, c.pitch, 0));
    std::vector<float> out(400, -1);
    mixer.mix(out.data(), out.size(), 1);
    const auto sounding = static_cast<std::size_t>(
        std::count_if(out.begin(), out.end(), [](const float s) { return s != 0; }));
    EXPECT_EQ(sounding, c.frames) << c.clipRate << " " << c.outputRate << " " << c.pitch;
  }

  VoiceMixer mixer(2000);
  const PcmClip ramp{{0, 1, 0}, 1000};
  ASSERT_TRUE(mixer.start(ramp, 1, 1, 0));
  std::vector<float> out(6, -1);
  mixer.mix(out.data(), out.size(), 1);
  EXPECT_EQ(out, (std::vector<float>{0, 0.5f, 1, 0.5f, 0, 0}));
}

TEST(VoiceMixerTest, VolumesScaleTheMixWhichIsClippedAndCopiedToEveryChannel) {
  const PcmClip clip = constantClip(100, 1000, 0.8f);
  struct Case {
    float volumeA;
    float volumeB; // a second voice, none when negative
    float master;
    bool muted;
    float expected;
  };
  const std::vector<Case> cases = {
      {1, -1, 1, false, 0.8f},     {0.5f, -1, 1, false, 0.4f}, {0.5f, -1, 0.5f, false, 0.2f},
      {1, 1, 1, false, 1.0f},      {1, -1, 1, true, 0.0f},     {3, -1, 1, false, 0.8f},
      {-1, 0.25f, 1, false, 0.2f}, {1, -1, 5, false, 0.8f},
  };
  for (const Case& c : cases) {
    VoiceMixer mixer(1000);
    mixer.setMasterVolume(c.master);
    mixer.setMuted(c.muted);
    ASSERT_TRUE(mixer.start(clip, c.volumeA, 1, 0));
    if (c.volumeB >= 0) {
      ASSERT_TRUE(mixer.start(clip, c.volumeB, 1, 0));
    }
    std::vector<float> out(2 * 10, -5);
    mixer.mix(out.data(), 10, 2);
    for (const float s : out) {
      ASSERT_FLOAT_EQ(s, c.expected) << c.volumeA << " " << c.volumeB << " " << c.master;
    }
  }
}

TEST(VoiceMixerTest, ClipsThatCannotPlayAreNotStarted) {
  VoiceMixer mixer(1000);
  const PcmClip good = constantClip(10, 1000);
  const PcmClip single = constantClip(1, 1000);
  const PcmClip noRate = constantClip(10, 0);
  EXPECT_FALSE(mixer.start(single, 1, 1, 0));
  EXPECT_FALSE(mixer.start(noRate, 1, 1, 0));
  EXPECT_FALSE(mixer.start(good, 1, 0, 0));
  EXPECT_FALSE(mixer.start(good, 1, -1, 0));
  EXPECT_FALSE(mixer.start(good, 1, std::nanf(""), 0));
  EXPECT_EQ(mixer.activeVoiceCount(), 0U);
}

} // namespace
} // namespace mw
