/*
 * Checks the game's sound files and the SDL output that plays them. One test reads files straight
 * through the loader and measures their samples; the others build an output, mostly let audio
 * sources in a world play on it, and judge by the active voices, the bus volumes and the text
 * gathered in `warnings`. A new voice is counted right after the call that starts it, but its end
 * comes from the mixing thread and is waited for. The output is declared before the world that
 * uses it, so the world goes first.
 */
#include "drivers/sdl/sdl_audio_output.h"
#include "drivers/sdl/wav_clip_loader.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/world.h"
#include "sdl_fixture.h"
#include "services/ads/dummy_ad_service.h"
#include "services/links/dummy_link_opener.h"
#include "services/purchases/dummy_purchase_service.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace mw {
namespace {

// On a failed load the test is marked as failed and null comes back, so callers still have to
// check the pointer.
std::unique_ptr<PcmClip> gameSound(const std::string& name) {
  std::string error;
  auto clip = loadWavClip((assetsDirectory() / "Sounds" / (name + ".wav")).string(), error);
  EXPECT_NE(clip, nullptr) << name << ": " << error;
  return clip;
}

float peakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (const float s : samples) {
    peak = std::max(peak, std::fabs(s));
  }
  return peak;
}

TEST(GameSoundsTest, EveryEffectIsShortLoudEnoughAndStartsAndEndsSilent) {
  struct Effect {
    const char* name;
    int rate;
    double longest; // seconds
  };
  // What plays during a match stays short; the announcements of a wave and of the end may
  // take longer, and with little treble they make do with half the rate.
  const std::vector<Effect> effects = {
      {"click", 22050, 0.6},       {"s_Tank", 22050, 0.6},     {"s_Turrel", 22050, 0.6},
      {"s_BigGun", 22050, 0.6},    {"s_Laser", 22050, 0.6},    {"s_MG", 22050, 0.6},
      {"kill", 22050, 0.6},        {"coins", 22050, 0.6},      {"merge", 22050, 0.6},
      {"refused", 22050, 0.6},     {"base_hit", 22050, 0.6},   {"wave_start", 11025, 2.0},
      {"game_over", 11025, 2.0},   {"merge_rise", 22050, 0.6}, {"boss", 11025, 2.0},
      {"achievement", 22050, 1.2},
  };
  for (const Effect& effect : effects) {
    const auto clip = gameSound(effect.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, effect.rate) << effect.name;
    // Takes one sample per moment, as in a single channel: 11025 samples at 22050 Hz make 0.5 s,
    // within a limit of 0.6.
    const double length = static_cast<double>(clip->samples.size()) / clip->sampleRate;
    EXPECT_GT(length, 0.02) << effect.name;
    EXPECT_LT(length, effect.longest) << effect.name;
    // Minus 3 dB is a peak of about 0.708; the tolerance lets through roughly 0.684 to 0.733. A
    // silent clip gives minus infinity and fails.
    EXPECT_NEAR(20 * std::log10(peakOf(clip->samples)), -3.0, 0.3) << effect.name;
    EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << effect.name;
    EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << effect.name;
  }
}

class AudioOutputFixture : public ::testing::Test {
protected:
  AudioOutputFixture() { useDummySdlDrivers(); }

  // A source on a world that plays through `output`.
  void playOn(SdlAudioOutput& output, const char* clipName, const float pitch = 1) {
    // World, source and clip are local and gone on return, so a voice counted after this call is a
    // one-shot that has outlived its source.
    auto store = SqliteStore::openInMemory(std::cerr);
    DummyAdService ads;
    DummyLinkOpener links;
    DummyPurchaseService purchases;
    World world(PlatformServices{*store, ads, links, output, purchases});
    const AudioClip clip(clipName);
    auto& source = world.create("Speaker")->addComponent<AudioSource>();
    source.clip = &clip;
    source.pitch = pitch;
    source.play();
  }

  std::ostringstream warnings;
};

TEST_F(AudioOutputFixture, ClipsAreReadFromTheirResourcePathAndPlayed) {
  SdlAudioOutput output(assetsDirectory().string(), warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  for (const char* name :
       {"Sounds/click", "Sounds/s_Tank", "Sounds/s_Turrel", "Sounds/s_BigGun", "Sounds/s_Laser",
        "Sounds/s_MG", "Sounds/kill", "Sounds/coins", "Sounds/merge", "Sounds/wave_start",
        "Sounds/base_hit", "Sounds/game_over", "Sounds/refused", "Sounds/merge_rise", "Sounds/boss",
        "Sounds/achievement"}) {
    EXPECT_TRUE(output.preload(name)) << name;
  }
  EXPECT_EQ(warnings.str(), "");
  // Slowed down so far that the sound is certainly still playing when counted.
  playOn(output, "Sounds/s_BigGun", 0.01f);
  EXPECT_EQ(output.activeVoiceCount(), 1U);
}

// A world of its own on the output, for sources that live longer than one call.
struct SpeakerWorld {
  explicit SpeakerWorld(SdlAudioOutput& output)
      : world(PlatformServices{*store, ads, links, output, purchases}) {}

  // The source keeps only the address of `clip`, so pass a named clip and not a temporary.
  AudioSource& speaker(const AudioClip& clip, const bool loop) {
    auto& source = world.create("Speaker")->addComponent<AudioSource>();
    source.clip = &clip;
    source.loop = loop;
    return source;
  }

  // These must stay above `world`, whose initialiser reads them: members are built in the order of
  // declaration and destroyed in reverse.
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory(std::cerr);
  DummyAdService ads;
  DummyLinkOpener links;
  DummyPurchaseService purchases;
  World world;
};

// The device mixes on its own thread, in real time: waits, up to two seconds, for `done`.
bool eventually(const std::function<bool()>& done) {
  // `done` is asked before each wait of 10 ms and once more at the end, so it must be repeatable
  // without side effects.
  for (int i = 0; i < 200 && !done(); ++i) {
    SDL_Delay(10);
  }
  return done();
}

TEST_F(AudioOutputFixture, ALoopPlaysOnUntilItsSourceStopsItOrGoes) {
  SdlAudioOutput output(assetsDirectory().string(), warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  SpeakerWorld w(output);
  // The click lasts 35 ms: as a one-shot it is over long before the loop is looked at.
  const AudioClip click("Sounds/click");
  w.speaker(click, false).play();
  AudioSource& loop = w.speaker(click, true);
  loop.play();
  ASSERT_TRUE(eventually([&] { return output.activeVoiceCount() == 1; }));
  // Three clicks' length of sound later, however long the device took to mix it.
  const double mixed = output.secondsMixed();
  // 0.105 s is three times 35 ms. It is measured in mixed sound and not by the clock, so a slow
  // device only delays the check.
  ASSERT_TRUE(eventually([&] { return output.secondsMixed() > mixed + 0.105; }));
  EXPECT_EQ(output.activeVoiceCount(), 1U);
  loop.stop();
  EXPECT_TRUE(eventually([&] { return output.activeVoiceCount() == 0; }));

  loop.play();
  EXPECT_EQ(output.activeVoiceCount(), 1U);
  // A frame is run after destroy() before the voice is expected to go. `loop` must not be used
  // from here on, as its object may be gone.
  w.world.destroy(loop.gameObject().ref());
  w.world.runFrame(1.0f / 60);
  EXPECT_TRUE(eventually([&] { return output.activeVoiceCount() == 0; }));
}

TEST_F(AudioOutputFixture, GroupVolumesReachTheMixerWhileItsSoundsPlay) {
  SdlAudioOutput output(assetsDirectory().string(), warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  SpeakerWorld w(output);
  const AudioMixer mixer("Sounds/AudioMixer", {"Master", "Master/UI", "Master/Music"});
  // The list returned is a temporary, so these references hold only because its entries point at
  // groups that outlive it.
  const AudioMixerGroup& master = *mixer.findMatchingGroups("Master").front();
  const AudioMixerGroup& music = *mixer.findMatchingGroups("Music").front();
  setGroupVolume(w.world, music, 0.5f); // before any sound: nothing to tell the mixer yet
  EXPECT_EQ(output.busVolume("Master/Music"), std::nullopt);

  const AudioClip clip("Sounds/music_menu");
  AudioSource& track = w.speaker(clip, true);
  track.group = &music;
  track.play();
  // The 0.5 set before any sound is not lost: it arrives with the first sound of the group, which
  // also brings up the parent's bus, Master, at 1.
  EXPECT_EQ(output.busVolume("Master/Music"), 0.5f);
  EXPECT_EQ(output.busVolume("Master"), 1.0f);
  // Each bus reports its own setting and not the product: with Master at 0.25, Music still reads
  // 0.75 and not 0.1875.
  setGroupVolume(w.world, master, 0.25f);
  setGroupVolume(w.world, music, 0.75f);
  EXPECT_EQ(output.busVolume("Master"), 0.25f);
  EXPECT_EQ(output.busVolume("Master/Music"), 0.75f);
  EXPECT_EQ(output.busVolume("Master/UI"), std::nullopt);
}

TEST_F(AudioOutputFixture, TheMusicIsTheScoresTracksWholeOrLayerByLayer) {
  SdlAudioOutput output(assetsDirectory().string(), warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  for (const char* name :
       {"Sounds/music_menu", "Sounds/music_match", "Sounds/music_extra", "Sounds/music_menu/bed",
        "Sounds/music_match/pulse", "Sounds/music_extra/drive", "Sounds/music_sting_wave",
        "Sounds/music_sting_over"}) {
    EXPECT_TRUE(output.preload(name)) << name;
  }
  EXPECT_EQ(warnings.str(), "");
  // Two layers of one track, and the track whole: each a voice of its own.
  SpeakerWorld w(output);
  const AudioClip bed("Sounds/music_match/bed");
  const AudioClip drive("Sounds/music_match/drive");
  const AudioClip whole("Sounds/music_menu");
  w.speaker(bed, true).play();
  AudioSource& driving = w.speaker(drive, true);
  driving.play();
  w.speaker(whole, true).play();
  EXPECT_EQ(output.activeVoiceCount(), 3U);
  driving.stop();
  EXPECT_TRUE(eventually([&] { return output.activeVoiceCount() == 2; }));
  // A layer the track does not have is no track: it is looked for as a file, and missing.
  EXPECT_FALSE(output.preload("Sounds/music_match/solo"));
  EXPECT_NE(warnings.str().find("Sounds/music_match/solo.wav"), std::string::npos);
}

TEST_F(AudioOutputFixture, WithoutItsScoreTheGamePlaysWithoutMusicAfterOneWarning) {
  SdlAudioOutput output((std::filesystem::temp_directory_path() / "no-mergewave-assets").string(),
                        warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  // Taken before anything is played: the warning comes from building the output, not from the
  // first music.
  const std::string said = warnings.str();
  EXPECT_NE(said.find("cannot read the music"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  playOn(output, "Sounds/music_menu/bed");
  EXPECT_EQ(output.activeVoiceCount(), 0U);
}

TEST_F(AudioOutputFixture, AMissingClipIsReportedOnceAndStaysSilent) {
  SdlAudioOutput output(assetsDirectory().string(), warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  playOn(output, "Sounds/s_Nothing");
  playOn(output, "Sounds/s_Nothing");
  // The third request for the same clip, after two plays: it still fails, but adds no line to the
  // warnings.
  EXPECT_FALSE(output.preload("Sounds/s_Nothing"));
  const std::string said = warnings.str();
  EXPECT_NE(said.find("Sounds/s_Nothing.wav"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(output.activeVoiceCount(), 0U);
}

TEST_F(AudioOutputFixture, WithoutADeviceSoundsPlaySilentlyAfterOneWarning) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    SdlAudioOutput output(assetsDirectory().string(), warnings);
    // The checks in this block do not end the test when they fail, so the drivers are set back
    // below in any case.
    EXPECT_FALSE(output.hasDevice());
    playOn(output, "Sounds/s_Tank");
    playOn(output, "Sounds/s_Nothing");
    output.setEffectsVolume(0.25f);
    output.setMuted(true);
    // Muting is kept apart from the volume: the 0.25 set before it still reads back.
    EXPECT_FLOAT_EQ(output.effectsVolume(), 0.25f);
    EXPECT_TRUE(output.muted());
    EXPECT_EQ(output.activeVoiceCount(), 0U);
  }
  // The environment belongs to the whole process, so the unknown driver would otherwise carry over
  // into whatever runs next.
  useDummySdlDrivers();
  const std::string said = warnings.str();
  EXPECT_NE(said.find("silently"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
} // namespace mw
