#include "drivers/headless/headless_platform.h"
#include "engine/audio.h"
#include "fixture.h"
#include "script/recording_purchase_service.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

// Hears what the world plays.
class ListeningOutput final : public AudioOutput {
public:
  void play(const AudioSource& source) override { heard.push_back(source.clip->name()); }
  std::vector<std::string> heard;
};

TEST(AudioTest, PlayStartsTheClipAndCountsEveryStartEvenWithoutAClip) {
  auto store = SqliteStore::openInMemory(std::cerr);
  RecordingAdService ads;
  RecordingLinkOpener links;
  RecordingPurchaseService purchases;
  ListeningOutput output;
  World world(PlatformServices{*store, ads, links, output, purchases});
  const AudioClip clip("Sounds/s_Tank");

  auto& source = world.create("Tower")->addComponent<AudioSource>();
  source.play();
  source.clip = &clip;
  source.play();
  source.play();

  EXPECT_EQ(source.plays, 3);
  EXPECT_EQ(output.heard, (std::vector<std::string>{"Sounds/s_Tank", "Sounds/s_Tank"}));
}

TEST(AudioTest, MixerFindsGroupsWhoseNameHoldsThePatternInItsOrder) {
  const AudioMixer mixer("Sounds/AudioMixer", {"Master", "Master/Shoots", "Master/UI", "Shoots2"});
  std::vector<std::string> found;
  for (const AudioMixerGroup* group : mixer.findMatchingGroups("Shoots")) {
    found.push_back(group->name());
  }
  EXPECT_EQ(found, (std::vector<std::string>{"Master/Shoots", "Shoots2"}));
  EXPECT_TRUE(mixer.findMatchingGroups("shoots").empty());
}

TEST(AudioTest, ClipsAndMixersAreLoadedByPathAndByKind) {
  Resources resources;
  resources.add(std::make_unique<AudioClip>("Sounds/s_MG"));
  resources.add(std::make_unique<AudioMixer>("Sounds/AudioMixer", std::vector<std::string>{}));
  EXPECT_NE(resources.load<AudioClip>("Sounds/s_MG"), nullptr);
  EXPECT_EQ(resources.load<AudioMixer>("Sounds/s_MG"), nullptr);
  EXPECT_EQ(resources.load<AudioClip>("Sounds/s_Laser"), nullptr);
  EXPECT_NE(resources.load<AudioMixer>("Sounds/AudioMixer"), nullptr);
}

} // namespace
} // namespace mw
