/*
 * Starts clips on a VoiceMixer, pulls frames out with mix() and compares the samples and the voice
 * table with numbers worked out by hand. Flat clips make the output the sum of the playing gains,
 * so its level tells which voices sound and its steps tell how fast a gain moves. The limiter
 * hands frames on late, so heard() drops as many frames as the look-ahead holds before a test
 * reads the rest. Starts close together in mixed time affect one another, which is why some tests
 * mix between starts or use a second clip.
 */
#include "drivers/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace mw {
namespace {

// A smaller priority number is a more important sound: 199 displaces 200, while 200 does not
// displace 200. The result does not loop and is in no group.
VoiceMixer::Sound sound(const float volume, const float pitch = 1,
                        const std::int32_t priority = 128) {
  VoiceMixer::Sound s;
  s.volume = volume;
  s.pitch = pitch;
  s.priority = priority;
  return s;
}

VoiceMixer::Sound looping(VoiceMixer::Sound s = {}) {
  s.loop = true;
  return s;
}

VoiceMixer::Sound ownedBy(const void* const owner, VoiceMixer::Sound s = {}) {
  s.owner = owner;
  return s;
}

VoiceMixer::Sound inGroup(const std::optional<std::size_t> group, VoiceMixer::Sound s = {}) {
  s.group = group;
  return s;
}

// A fatal assertion returns from this helper and not from the test that called it. Checking the
// sizes first keeps expected[i] in range, but the caller carries on after a mismatch.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-6) << "frame " << i;
  }
}

// The largest change from one frame to the next.
float largestStep(const std::vector<float>& frames) {
  float largest = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    largest = std::max(largest, std::fabs(frames[i] - frames[i - 1]));
  }
  return largest;
}

PcmClip constantClip(const std::size_t samples, const int rate, const float level = 0.5f) {
  return {std::vector<float>(samples, level), rate};
}

// The next `frames` frames as they are heard, after the limiter's look-ahead.
std::vector<float> heard(VoiceMixer& mixer, const std::size_t frames, const int channels = 1) {
  const std::size_t latency = mixer.latencyFrames();
  std::vector<float> out((latency + frames) * static_cast<std::size_t>(channels), -5);
  mixer.mix(out.data(), latency + frames, channels);
  // Frames are interleaved, so the samples to drop are latency times channels. On a later call the
  // dropped ones are those mixed by the call before and still held back, which puts the first
  // frame mixed now at the front of the result.
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(latency * channels));
  return out;
}

// A full mixer compares the newcomer with the least important voice, the highest number, and takes
// the longest playing one on a tie. With 128, 200, 200 playing, a 199 takes voice 1, and a 200 is
// turned away because equal is not enough.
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
  // A clip of its own, though its samples are the same. It shows by its address which voice was
  // replaced, and a fourth start of the old clip in one moment would be merged into a playing
  // voice instead of asking for one.
  const PcmClip fresh = constantClip(1000, 48000);
  for (const Case& c : cases) {
    VoiceMixer mixer(48000, 3);
    for (const std::int32_t p : c.playing) {
      ASSERT_TRUE(mixer.start(old, sound(1, 1, p)));
    }
    EXPECT_EQ(mixer.start(fresh, sound(1, 1, c.incoming)), c.voice) << "incoming " << c.incoming;
    for (std::size_t v = 0; v < 3; ++v) {
      const bool replaced = c.voice == v;
      EXPECT_EQ(mixer.voices()[v].clip, replaced ? &fresh : &old);
      EXPECT_EQ(mixer.voices()[v].priority, replaced ? c.incoming : c.playing[v]);
    }
  }
}

TEST(VoiceMixerTest, AFreeVoiceIsUsedFirstAndAFinishedSoundFreesItsVoice) {
  VoiceMixer mixer(1000, 2);
  // Eleven samples are ten steps between neighbours, so at equal rates this sounds for 10 frames
  // and is over within the 20 mixed below, while the long clip has 999 to play.
  const PcmClip shortClip = constantClip(11, 1000);
  const PcmClip longClip = constantClip(1000, 1000);
  ASSERT_EQ(mixer.start(longClip, sound(1, 1, 0)), 0U);
  // The least important sound still gets the free voice.
  ASSERT_EQ(mixer.start(shortClip, sound(1, 1, 255)), 1U);
  EXPECT_EQ(mixer.start(shortClip, sound(1, 1, 255)), std::nullopt);
  std::vector<float> out(20);
  mixer.mix(out.data(), out.size(), 1);
  EXPECT_EQ(mixer.activeVoiceCount(), 1U);
  EXPECT_EQ(mixer.start(shortClip, sound(1, 1, 255)), 1U);
}

// A voice moves pitch x clip rate / output rate samples per frame and ends on reaching its last
// sample. A 1000 Hz clip on a 2000 Hz output moves by 0.5, so its 100 steps last 200 frames; pitch
// 2 at equal rates halves them to 50.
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
    ASSERT_TRUE(mixer.start(clip, sound(1, c.pitch, 0)));
    std::vector<float> out(400, -1);
    mixer.mix(out.data(), out.size(), 1);
    const auto sounding = static_cast<std::size_t>(
        std::count_if(out.begin(), out.end(), [](const float s) { return s != 0; }));
    EXPECT_EQ(sounding, c.frames) << c.clipRate << " " << c.outputRate << " " << c.pitch;
  }

  VoiceMixer mixer(2000);
  const PcmClip ramp{{0, 1, 0}, 1000};
  ASSERT_TRUE(mixer.start(ramp, sound(0.8f, 1, 0)));
  EXPECT_EQ(heard(mixer, 6), (std::vector<float>{0, 0.4f, 0.8f, 0.4f, 0, 0}));
}

// Volumes and the master are held to 0 to 1 before they scale the clip: a volume of 3 and a master
// of 5 both leave 0.8, and -1 gives silence, so beside it the second voice's 0.25 x 0.8 = 0.2 is
// what remains. Two full voices would sum to 1.6 and stop at the limiter's ceiling.
TEST(VoiceMixerTest, VolumesScaleTheMixWhichIsLimitedAndCopiedToEveryChannel) {
  const PcmClip clip = constantClip(100, 1000, 0.8f);
  const PcmClip same = constantClip(100, 1000, 0.8f); // another clip, heard together with it
  struct Case {
    float volumeA;
    float volumeB; // a second voice, none when negative
    float master;
    bool muted;
    float expected;
  };
  const std::vector<Case> cases = {
      {1, -1, 1, false, 0.8f},       {0.5f, -1, 1, false, 0.4f},
      {0.5f, -1, 0.5f, false, 0.2f}, {1, 1, 1, false, PeakLimiter::kCeiling},
      {1, -1, 1, true, 0.0f},        {3, -1, 1, false, 0.8f},
      {-1, 0.25f, 1, false, 0.2f},   {1, -1, 5, false, 0.8f},
  };
  for (const Case& c : cases) {
    VoiceMixer mixer(1000);
    mixer.setMasterVolume(c.master);
    mixer.setMuted(c.muted);
    ASSERT_TRUE(mixer.start(clip, sound(c.volumeA, 1, 0)));
    if (c.volumeB >= 0) {
      // This start uses the second clip because a second start of the first would wait a few
      // milliseconds, and the checked frames would open with one voice.
      ASSERT_TRUE(mixer.start(same, sound(c.volumeB, 1, 0)));
    }
    const std::vector<float> out = heard(mixer, 10, 2);
    ASSERT_EQ(out.size(), 20u);
    for (const float s : out) {
      ASSERT_NEAR(s, c.expected, 1e-6) << c.volumeA << " " << c.volumeB << " " << c.master;
    }
  }
}

TEST(VoiceMixerTest, ClipsThatCannotPlayAndGroupsThatDoNotExistStartNothing) {
  VoiceMixer mixer(1000);
  const PcmClip good = constantClip(10, 1000);
  const PcmClip single = constantClip(1, 1000);
  const PcmClip noRate = constantClip(10, 0);
  EXPECT_FALSE(mixer.start(single, sound(1, 1, 0)));
  EXPECT_FALSE(mixer.start(noRate, sound(1, 1, 0)));
  EXPECT_FALSE(mixer.start(good, sound(1, 0, 0)));
  EXPECT_FALSE(mixer.start(good, sound(1, -1, 0)));
  EXPECT_FALSE(mixer.start(good, sound(1, std::nanf(""), 0)));
  EXPECT_FALSE(mixer.start(good, inGroup(0)));
  EXPECT_EQ(mixer.activeVoiceCount(), 0U);
}

TEST(VoiceMixerTest, ALoopGoesOnFromItsLastSampleToItsFirst) {
  const PcmClip clip{{0.1f, 0.2f, 0.3f, 0.4f}, 1000};
  VoiceMixer mixer(1000);
  ASSERT_TRUE(mixer.start(clip, looping()));
  expectNear(heard(mixer, 10), {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f});
  EXPECT_EQ(mixer.activeVoiceCount(), 1U);

  // At half speed the frame between the last sample and the first lies halfway between them.
  VoiceMixer slow(1000);
  ASSERT_TRUE(slow.start(clip, looping(sound(1, 0.5f))));
  expectNear(heard(slow, 10), {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.25f, 0.1f, 0.15f});
}

TEST(VoiceMixerTest, StopFadesOutTheOwnersVoicesAloneAndFreesThem) {
  const PcmClip clip = constantClip(100, 1000, 0.3f);
  const int music = 0;
  const int other = 0;
  VoiceMixer mixer(1000);
  ASSERT_TRUE(mixer.start(clip, ownedBy(&music, looping())));
  ASSERT_TRUE(mixer.start(clip, ownedBy(&music, looping())));
  ASSERT_TRUE(mixer.start(clip, ownedBy(&other, looping(sound(0.5f)))));
  heard(mixer, 5);
  mixer.stopOwnedBy(nullptr); // nobody's sounds are nobody's to stop
  mixer.stopOwnedBy(&music);
  const std::vector<float> fading = heard(mixer, 30);
  // From 0.75 down to the other owner's 0.15 within the glide of 10 frames, never in a jump:
  // each stopped voice loses a tenth of its gain a frame.
  EXPECT_NEAR(fading.front(), 0.75f - 0.06f, 1e-6);
  EXPECT_LE(largestStep(fading), 0.06f + 1e-6);
  EXPECT_NEAR(fading[10], 0.15f, 1e-6);
  EXPECT_NEAR(fading.back(), 0.15f, 1e-6);
  EXPECT_EQ(mixer.activeVoiceCount(), 1U);
  EXPECT_EQ(mixer.voices()[2].owner, &other);
}

// disown() is for an owner that goes away while its sounds play: its loops would go on without end
// and are faded out, while its one-shots merely lose the pointer. One voice left at 0.25, rather
// than two at 0.5, shows that the loop went.
TEST(VoiceMixerTest, AGoneOwnersLoopsEndAndItsOtherSoundsPlayOut) {
  const PcmClip clip = constantClip(1000, 1000, 0.25f);
  const int owner = 0;
  VoiceMixer mixer(1000);
  ASSERT_EQ(mixer.start(clip, ownedBy(&owner, looping())), 0U);
  ASSERT_EQ(mixer.start(clip, ownedBy(&owner)), 1U);
  mixer.disown(&owner);
  EXPECT_EQ(mixer.voices()[1].owner, nullptr);
  mixer.stopOwnedBy(&owner); // no longer its
  heard(mixer, 50);
  EXPECT_EQ(mixer.activeVoiceCount(), 1U);
  EXPECT_FALSE(mixer.voices()[1].stopping);
  EXPECT_NEAR(heard(mixer, 1).front(), 0.25f, 1e-6);
}

// The gain of a group is the product of its own volume and those of the groups above it. Raising
// the outer one from 0.5 to 1 takes the loud clip from 0.2 to 0.4, and with the 0.1 in no group
// the mix climbs from 0.3 to 0.5.
TEST(VoiceMixerTest, GroupVolumesNestAndGlideToNewValuesWhileVoicesPlay) {
  const PcmClip loud = constantClip(1000, 1000, 0.8f);
  const PcmClip quiet = constantClip(1000, 1000, 0.1f);
  VoiceMixer mixer(1000);
  const std::optional<std::size_t> master = mixer.addGroup(std::nullopt, 0.5f);
  const std::optional<std::size_t> music = mixer.addGroup(master, 0.5f);
  ASSERT_TRUE(master && music);
  EXPECT_EQ(mixer.addGroup(7, 1), std::nullopt);
  ASSERT_TRUE(mixer.start(loud, inGroup(music, looping())));
  ASSERT_TRUE(mixer.start(quiet, looping())); // in no group
  // A sound starts at its group's volume at once: 0.8 x 0.5 x 0.5, and the ungrouped 0.1.
  expectNear(heard(mixer, 3), {0.3f, 0.3f, 0.3f});

  mixer.setGroupVolume(*master, 1);
  std::vector<float> rising = heard(mixer, 20);
  EXPECT_LE(largestStep(rising), 0.08f + 1e-6); // 0.8 of the glide's 0.1 a frame
  EXPECT_NEAR(rising.back(), 0.5f, 1e-6);

  mixer.setGroupVolume(*music, 0);
  // With the music at 0, a NaN in the outer group would still spoil the mix, since 0 x NaN is NaN;
  // the 0.1 heard shows that it did not get there.
  mixer.setGroupVolume(*master, std::nanf(""));
  EXPECT_NEAR(heard(mixer, 20).back(), 0.1f, 1e-6);
  mixer.setGroupVolume(*master, 1);
  mixer.setGroupVolume(*music, 3);
  EXPECT_NEAR(heard(mixer, 20).back(), 0.9f, 1e-6);
  EXPECT_FLOAT_EQ(mixer.groupVolume(*music), 1);
  // Muting wins over any group's volume.
  mixer.setMuted(true);
  mixer.setGroupVolume(*master, 1);
  EXPECT_EQ(heard(mixer, 20), std::vector<float>(20, 0.0f));
}

// A fourth start of a clip within the same 20 ms gets no voice; its power is added to one that
// plays, as the root of the sum of squares. Ten starts at 0.5 make 3 voices and 7 merges, and the
// squares of the three volumes add up to 10 x 0.25 = 2.5.
TEST(VoiceMixerTest, AtMostThreeStartsOfAClipAtOnceAndTheRestMakeThemLouder) {
  struct Case {
    int starts; // of one clip between two mixes
    std::size_t voices;
    std::uint64_t merged;
  };
  const std::vector<Case> cases = {{1, 1, 0}, {3, 3, 0}, {4, 3, 1}, {10, 3, 7}};
  const PcmClip shot = constantClip(1000, 1000, 0.1f);
  for (const Case& c : cases) {
    VoiceMixer mixer(1000, 16);
    for (int i = 0; i < c.starts; ++i) {
      ASSERT_TRUE(mixer.start(shot, sound(0.5f))) << c.starts;
    }
    EXPECT_EQ(mixer.activeVoiceCount(), c.voices) << c.starts;
    EXPECT_EQ(mixer.mergedStarts(), c.merged) << c.starts;
    // Each start adds its power: n starts at 0.5 sound at 0.5 times the root of n in all.
    float power = 0;
    for (const VoiceMixer::Voice& v : mixer.voices()) {
      power += v.busy() ? v.volume * v.volume : 0.0f;
    }
    EXPECT_NEAR(power, 0.25f * static_cast<float>(c.starts), 1e-5) << c.starts;
  }

  // The count starts again once the moment has passed; other clips and loops have counts of
  // their own.
  VoiceMixer mixer(1000, 16);
  const PcmClip other = constantClip(1000, 1000, 0.1f);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(mixer.start(shot, sound(0.5f)));
  }
  ASSERT_TRUE(mixer.start(other, sound(0.5f)));
  ASSERT_TRUE(mixer.start(shot, looping(sound(0.5f))));
  EXPECT_EQ(mixer.activeVoiceCount(), 5u);
  std::vector<float> out(19);
  // At 1000 frames a second 19 frames are 19 ms, one short of the window, so the next start is
  // merged; one more frame closes it and the start after that gets the sixth voice.
  mixer.mix(out.data(), 19, 1);
  ASSERT_TRUE(mixer.start(shot, sound(0.5f)));
  EXPECT_EQ(mixer.activeVoiceCount(), 5u); // still the same moment: 20 ms
  mixer.mix(out.data(), 1, 1);
  ASSERT_TRUE(mixer.start(shot, sound(0.5f)));
  EXPECT_EQ(mixer.activeVoiceCount(), 6u);
  EXPECT_EQ(mixer.mergedStarts(), 1u);
}

TEST(VoiceMixerTest, StartsOfOneClipInOneBlockFollowEachOtherByAFewMilliseconds) {
  const PcmClip shot = constantClip(1000, 1000, 0.1f);
  const PcmClip other = constantClip(1000, 1000, 0.1f);
  VoiceMixer mixer(1000);
  ASSERT_TRUE(mixer.start(shot, sound(1)));
  ASSERT_TRUE(mixer.start(shot, sound(1)));
  ASSERT_TRUE(mixer.start(shot, sound(1)));
  ASSERT_TRUE(mixer.start(other, sound(1))); // another clip starts at once
  // 6 ms apart at 1000 frames a second: one voice, then two, then three, with the other's.
  const std::vector<float> out = heard(mixer, 14);
  for (std::size_t f = 0; f < out.size(); ++f) {
    const float voices = f < 6 ? 2.0f : (f < 12 ? 3.0f : 4.0f);
    EXPECT_NEAR(out[f], 0.1f * voices, 1e-6) << "frame " << f;
  }
  // A start in a later block of the same moment plays at once: it is a block apart already.
  ASSERT_TRUE(mixer.start(other, sound(1)));
  EXPECT_NEAR(heard(mixer, 1).front(), 0.5f, 1e-6);
}

TEST(VoiceMixerTest, OneShotsStrayAlittleInPitchAndLevelAndLoopsNever) {
  const PcmClip shot = constantClip(1000, 1000, 0.1f);
  VoiceMixer steady(1000, 64);
  VoiceMixer varied(1000, 64);
  varied.setVariation({0.02f, 0.1f});
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(steady.start(shot, sound(0.5f)));
    ASSERT_TRUE(varied.start(shot, sound(0.5f)));
    // Each a moment of its own.
    heard(steady, 20);
    heard(varied, 20);
  }
  ASSERT_TRUE(varied.start(shot, looping(sound(0.5f))));
  double lowest = 2;
  double highest = 0;
  float quietest = 1;
  for (std::size_t v = 0; v < 40; ++v) {
    EXPECT_EQ(steady.voices()[v].step, 1.0);
    EXPECT_EQ(steady.voices()[v].volume, 0.5f);
    const VoiceMixer::Voice& voice = varied.voices()[v];
    lowest = std::min(lowest, voice.step);
    highest = std::max(highest, voice.step);
    quietest = std::min(quietest, voice.volume);
    EXPECT_LE(voice.volume, 0.5f);
    EXPECT_GE(voice.volume, 0.45f - 1e-6f);
  }
  EXPECT_GE(lowest, 0.98 - 1e-6);
  EXPECT_LE(highest, 1.02 + 1e-6);
  // One side of 1.0 can hold a spread of 0.02 at most, so a wider one proves steps above and below
  // it.
  EXPECT_GT(highest - lowest, 0.02); // they do stray, both ways
  EXPECT_LT(quietest, 0.49f);
  EXPECT_EQ(varied.voices()[40].step, 1.0);
  EXPECT_EQ(varied.voices()[40].volume, 0.5f);
}

TEST(VoiceMixerTest, AnOwnersVoicesGlideToTheVolumeItIsGiven) {
  const PcmClip clip = constantClip(1000, 1000, 0.5f);
  const int owner = 0;
  const int other = 0;
  VoiceMixer mixer(1000);
  ASSERT_TRUE(mixer.start(clip, ownedBy(&owner, looping())));
  ASSERT_TRUE(mixer.start(clip, ownedBy(&other, looping(sound(0.2f)))));
  expectNear(heard(mixer, 2), {0.6f, 0.6f});
  mixer.setVolumeOf(&owner, 0.4f);
  const std::vector<float> falling = heard(mixer, 20);
  EXPECT_LE(largestStep(falling), 0.05f + 1e-6); // a tenth of the change a frame
  EXPECT_NEAR(falling.back(), 0.2f + 0.1f, 1e-6);
  mixer.setVolumeOf(nullptr, 0); // nobody's
  EXPECT_NEAR(heard(mixer, 1).front(), 0.3f, 1e-6);
}

// A sine clip of one second, at 48 kHz.
PcmClip sineClip(const double frequency, const float amplitude) {
  PcmClip clip{std::vector<float>(48000), 48000};
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    clip.samples[i] =
        amplitude * static_cast<float>(std::sin(2 * 3.14159265358979 * frequency * i / 48000.0));
  }
  return clip;
}

TEST(VoiceMixerTest, EveryVoiceAtOnceStaysUnderFullScaleAndAQuietMixPassesUnchanged) {
  std::vector<PcmClip> clips;
  for (std::size_t v = 0; v < VoiceMixer::kDefaultVoiceCount; ++v) {
    clips.push_back(sineClip(110.0 * static_cast<double>(v + 1), 0.7f));
  }
  VoiceMixer loud(48000);
  float unlimitedPeak = 0;
  std::uint64_t unlimitedOver = 0;
  for (const PcmClip& clip : clips) {
    // Voices refer to the clips by address, so the vector has to be complete before the first
    // start; growing it later could move them.
    ASSERT_TRUE(loud.start(clip, {}));
  }
  // A one-shot voice ends on its last sample.
  for (std::size_t i = 0; i + 1 < 48000; ++i) {
    float sum = 0;
    for (const PcmClip& clip : clips) {
      sum += clip.samples[i];
    }
    unlimitedPeak = std::max(unlimitedPeak, std::fabs(sum));
    unlimitedOver += std::fabs(sum) > 1 ? 1 : 0;
  }
  ASSERT_GT(unlimitedPeak, 5.0f); // the fixture would clip badly without the limiter
  const std::vector<float> limited = heard(loud, 48000, 2);
  float peak = 0;
  for (const float s : limited) {
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_LE(peak, PeakLimiter::kCeiling + 1e-6f);
  EXPECT_GT(peak, 0.9f * PeakLimiter::kCeiling); // brought down to the ceiling, not far below
  EXPECT_FLOAT_EQ(loud.peakBeforeLimiter(), unlimitedPeak);
  EXPECT_EQ(loud.framesOverFullScale(), unlimitedOver);
  EXPECT_GT(loud.limiter().reducedSamples(), 0u);
  EXPECT_LT(loud.limiter().lowestGain(), 1 / 5.0f);

  VoiceMixer quiet(48000);
  for (std::size_t v = 0; v < 3; ++v) {
    ASSERT_TRUE(quiet.start(clips[v], sound(0.4f)));
  }
  const std::vector<float> passed = heard(quiet, 48000);
  // Stops one frame early, since a one-shot of 48000 samples has 47999 frames and the last one
  // heard is silence.
  for (std::size_t i = 0; i + 1 < passed.size(); ++i) {
    const float sum =
        0.4f * clips[0].samples[i] + 0.4f * clips[1].samples[i] + 0.4f * clips[2].samples[i];
    ASSERT_NEAR(passed[i], sum, 1e-6) << "frame " << i;
  }
  EXPECT_EQ(quiet.limiter().gain(), 1.0f);
  EXPECT_EQ(quiet.framesOverFullScale(), 0u);
  EXPECT_EQ(quiet.limiter().reducedSamples(), 0u);
}

} // namespace
} // namespace mw
