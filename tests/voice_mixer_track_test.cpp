#include "drivers/sdl/voice_mixer.h"
#include "music/track_renderer.h"
#include "music_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace mw {
namespace {

using music::TrackRenderer;

constexpr int kRate = 8000;

// Two layers that sound unlike each other and lean to opposite sides, and a sting.
constexpr const char* kTwoLayers = R"(patch low bass pan=-0.8
patch high keys pan=0.8
patch bell keys
pattern beat tones /4 1 5 8 5
pattern hold melody /1 5
track song loop
tempo 120
key C major
layers under over
part low low under octave=2
part high high over octave=5
section a 2
chords C G
play low beat
play high hold
form a
track sting once
tempo 120
key C major
layers only
part bell bell only
section a 1
chords C
play bell hold
form a
)";

struct TrackMixer {
  music::Score score = scoreOf(kTwoLayers);
  VoiceMixer mixer{kRate};
  TrackMixer() { mixer.setScore(&score); }

  std::optional<std::size_t> start(const std::size_t track, const std::optional<std::size_t> layer,
                                   const void* owner = nullptr) {
    std::unique_ptr<TrackRenderer> fresh;
    if (mixer.needsRenderer(track)) {
      fresh = std::make_unique<TrackRenderer>(score, track, kRate);
    }
    VoiceMixer::Sound sound;
    sound.loop = score.tracks[track].loops;
    sound.owner = owner;
    return mixer.startTrack(track, layer, sound, std::move(fresh));
  }

  // The next frames as they are heard, left and right, after the limiter's look-ahead.
  std::vector<float> heard(const std::size_t frames) {
    std::vector<float> out((frames + latency_) * 2);
    mixer.mix(out.data(), frames + latency_, 2);
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(2 * latency_));
    latency_ = 0;
    return out;
  }

private:
  std::size_t latency_ = mixer.latencyFrames();
};

// A layer's frames `from` .. `from + count`, straight from a renderer of its own.
std::vector<float> layerOf(const music::Score& score, const std::size_t layer,
                           const std::size_t from, const std::size_t count) {
  TrackRenderer renderer(score, 0, kRate);
  const std::size_t width = renderer.layerCount() * 2;
  std::vector<float> all((from + count) * width);
  renderer.render(all.data(), from + count);
  std::vector<float> stereo;
  for (std::size_t f = from; f < from + count; ++f) {
    stereo.push_back(all[f * width + 2 * layer]);
    stereo.push_back(all[f * width + 2 * layer + 1]);
  }
  return stereo;
}

TEST(VoiceMixerTrackTest, ALayerThatStartsLateJoinsTheOthersWhereTheyAre) {
  TrackMixer t;
  const int first = 0;
  ASSERT_TRUE(t.start(0, 0, &first));
  EXPECT_FALSE(t.mixer.needsRenderer(0));
  const std::vector<float> alone = t.heard(3000);
  ASSERT_TRUE(t.start(0, 1));
  const std::vector<float> together = t.heard(3000);

  // Heard through the limiter's delay, which a quiet mix passes unchanged.
  const std::size_t latency = t.mixer.latencyFrames();
  const std::vector<float> under = layerOf(t.score, 0, 0, 6000);
  const std::vector<float> over = layerOf(t.score, 1, 3000 + latency, 3000 - latency);
  float loudest = 0;
  for (std::size_t i = 0; i < alone.size(); ++i) {
    ASSERT_NEAR(alone[i], under[i], 1e-6) << i;
    loudest = std::max(loudest, std::fabs(alone[i]));
  }
  ASSERT_GT(loudest, 0.05f);
  // The second layer is heard from where the first had got to when it started.
  for (std::size_t i = 0; i < together.size(); ++i) {
    const float joined = i >= 2 * latency ? over[i - 2 * latency] : 0.0f;
    ASSERT_NEAR(together[i], under[6000 + i] + joined, 1e-6) << i;
  }
  // The two layers lean to their sides: the low one left, the high one right.
  double left = 0;
  double right = 0;
  for (std::size_t f = 0; f < 3000; ++f) {
    left += std::fabs(alone[2 * f]);
    right += std::fabs(alone[2 * f + 1]);
  }
  EXPECT_GT(left, 3 * right);

  // Once every voice of the track has faded out, it starts from its beginning again.
  t.mixer.stopOwnedBy(&first);
  t.mixer.stopOwnedBy(nullptr);
  t.heard(100);
  EXPECT_FALSE(t.mixer.needsRenderer(0)); // the second layer is nobody's, and plays on
}

TEST(VoiceMixerTrackTest, ATrackWithNoVoiceStartsOverAndAStingEndsByItself) {
  TrackMixer t;
  const int owner = 0;
  EXPECT_TRUE(t.mixer.needsRenderer(0));
  // A track that needs a renderer and is given none does not start.
  VoiceMixer::Sound sound;
  EXPECT_EQ(t.mixer.startTrack(0, 0, sound, nullptr), std::nullopt);
  EXPECT_EQ(t.mixer.startTrack(0, 5, sound, std::make_unique<TrackRenderer>(t.score, 0, kRate)),
            std::nullopt);
  ASSERT_TRUE(t.start(0, std::nullopt, &owner));
  const std::vector<float> firstTime = t.heard(2000);
  t.mixer.stopOwnedBy(&owner);
  t.heard(200);
  EXPECT_TRUE(t.mixer.needsRenderer(0));
  ASSERT_TRUE(t.start(0, std::nullopt, &owner));
  const std::vector<float> again = t.heard(2000);
  // From its start, as the first time, heard the limiter's look-ahead later.
  const std::size_t late = 2 * t.mixer.latencyFrames();
  for (std::size_t i = late; i < again.size(); ++i) {
    ASSERT_NEAR(again[i], firstTime[i - late], 1e-6) << i;
  }

  ASSERT_TRUE(t.start(1, std::nullopt));
  EXPECT_EQ(t.mixer.activeVoiceCount(), 2u);
  for (int second = 0; second < 15 && t.mixer.activeVoiceCount() > 1; ++second) {
    t.heard(kRate);
  }
  EXPECT_EQ(t.mixer.activeVoiceCount(), 1u); // the sting is over; the loop plays on
}

} // namespace
} // namespace mw
