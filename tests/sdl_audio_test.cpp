#include "drivers/sdl/sdl_audio_output.h"
#include "drivers/sdl/wav_clip_loader.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/world.h"
#include "script/recording_ad_service.h"
#include "script/recording_link_opener.h"
#include "script/recording_purchase_service.h"
#include "sdl_fixture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace mw {
namespace {

TEST(GameSoundsTest, EverySoundIsShortLoudEnoughAndStartsAndEndsSilent) {
  for (const char* name : {"click", "s_Tank", "s_Turrel", "s_BigGun", "s_Laser", "s_MG"}) {
    std::string error;
    const auto clip =
        loadWavClip((assetsDirectory() / "Sounds" / (std::string(name) + ".wav")).string(), error);
    ASSERT_NE(clip, nullptr) << name << ": " << error;
    EXPECT_EQ(clip->sampleRate, 22050) << name;
    const double length = static_cast<double>(clip->samples.size()) / clip->sampleRate;
    EXPECT_GT(length, 0.02) << name;
    EXPECT_LT(length, 0.6) << name;
    float peak = 0;
    for (const float s : clip->samples) {
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(20 * std::log10(peak), -3.0, 0.3) << name;
    EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << name;
    EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << name;
  }
}

class AudioOutputFixture : public ::testing::Test {
protected:
  AudioOutputFixture() { useDummySdlDrivers(); }

  // A source on a world that plays through `output`.
  void playOn(SdlAudioOutput& output, const char* clipName, const float pitch = 1) {
    auto store = SqliteStore::openInMemory(std::cerr);
    RecordingAdService ads;
    RecordingLinkOpener links;
    RecordingPurchaseService purchases;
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
  for (const char* name : {"Sounds/click", "Sounds/s_Tank", "Sounds/s_Turrel", "Sounds/s_BigGun",
                           "Sounds/s_Laser", "Sounds/s_MG"}) {
    EXPECT_TRUE(output.preload(name)) << name;
  }
  EXPECT_EQ(warnings.str(), "");
  // Slowed down so far that the sound is certainly still playing when counted.
  playOn(output, "Sounds/s_BigGun", 0.01f);
  EXPECT_EQ(output.activeVoiceCount(), 1U);
}

TEST_F(AudioOutputFixture, AMissingClipIsReportedOnceAndStaysSilent) {
  SdlAudioOutput output(assetsDirectory().string(), warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  playOn(output, "Sounds/s_Nothing");
  playOn(output, "Sounds/s_Nothing");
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
    EXPECT_FALSE(output.hasDevice());
    playOn(output, "Sounds/s_Tank");
    playOn(output, "Sounds/s_Nothing");
    output.setEffectsVolume(0.25f);
    output.setMuted(true);
    EXPECT_FLOAT_EQ(output.effectsVolume(), 0.25f);
    EXPECT_TRUE(output.muted());
    EXPECT_EQ(output.activeVoiceCount(), 0U);
  }
  useDummySdlDrivers();
  const std::string said = warnings.str();
  EXPECT_NE(said.find("silently"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
} // namespace mw
