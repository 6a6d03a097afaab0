/*
 * Tests sources, mixers, buses and the loading of sound assets without making a sound: the output
 * here only writes down each request as a line of text. Most tests that need a world build a
 * ListeningWorld, act on sources or group volumes, and compare the lines with a list in exact
 * order. The log grows until drain() empties it, so a test that drains midway judges only what
 * came afterwards. Group volumes are kept by the groups themselves, which is why later look-ups by
 * name can read back what was set.
 */
#include "engine/audio.h"
#include "engine/mixer_buses.h"
#include "fixture.h"
#include "frontend/headless/headless_platform.h"
#include "services/purchases/dummy_purchase_service.h"

#include <cmath>
#include <gtest/gtest.h>

namespace mw {
namespace {

// Hears what the world asks of its output, one line each.
class ListeningOutput final : public AudioOutput {
public:
  // The clip is read without a null check, so a source must have one by the time the output is
  // asked to play it; the first test shows that a start without a clip is not passed on.
  void play(const AudioSource& source) override {
    heard.push_back("play " + source.clip->name() + (source.loop ? " loop" : ""));
  }
  void stop(const AudioSource& source) override { heard.push_back("stop " + nameOf(source)); }
  void release(const AudioSource& source) override { heard.push_back("release " + nameOf(source)); }
  void volumeChanged(const AudioSource& source) override {
    // std::to_string writes six decimals, so a volume of 0.5 is logged as 0.500000.
    heard.push_back("volume of " + nameOf(source) + " " + std::to_string(source.volume));
  }
  void groupVolumeChanged(const AudioMixerGroup& group) override {
    heard.push_back("volume " + group.name());
  }
  // Hands over the lines and leaves the log empty in one step, so the next check sees only new
  // requests.
  std::vector<std::string> drain() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;

private:
  // Uses the object's name rather than the clip's, so it also works for a source with no clip.
  static std::string nameOf(const AudioSource& source) { return source.gameObject().name(); }
};

// The world is declared last because it is built from references to the members above it. Members
// go in reverse order, so the world and its sources are gone before the output they report to.
struct ListeningWorld {
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory(std::cerr);
  DummyAdService ads;
  DummyLinkOpener links;
  DummyPurchaseService purchases;
  ListeningOutput output;
  World world{PlatformServices{*store, ads, links, output, purchases}};
};

TEST(AudioTest, PlayStartsTheClipAndCountsEveryStartEvenWithoutAClip) {
  ListeningWorld w;
  const AudioClip clip("Sounds/s_Tank");

  auto& source = w.world.create("Tower")->addComponent<AudioSource>();
  // With no clip this start still raises plays to 1, but the output hears nothing. That is why
  // three starts leave only two lines.
  source.play();
  source.clip = &clip;
  source.play();
  source.play();

  EXPECT_EQ(source.plays, 3);
  EXPECT_EQ(w.output.heard, (std::vector<std::string>{"play Sounds/s_Tank", "play Sounds/s_Tank"}));
}

// Each looping play logs a stop before its play, even the first, when nothing sounds yet. The two
// one-shot plays log no stop between them, and the single stop at the end covers both.
TEST(AudioTest, ALoopPlaysOnceAtATimeAndStopEndsWhatTheSourcePlays) {
  ListeningWorld w;
  const AudioClip clip("Sounds/music_menu");
  auto& music = w.world.create("Music")->addComponent<AudioSource>();
  music.clip = &clip;
  music.loop = true;

  music.play();
  music.play(); // starts over rather than doubling up
  music.stop();
  music.loop = false;
  music.play();
  music.play(); // one-shot sounds overlap
  music.stop();

  EXPECT_EQ(w.output.drain(), (std::vector<std::string>{"stop Music", "play Sounds/music_menu loop",
                                                        "stop Music", "play Sounds/music_menu loop",
                                                        "stop Music", "play Sounds/music_menu",
                                                        "play Sounds/music_menu", "stop Music"}));
  // Four calls of play(), looping or not; the stops neither add to the count nor reset it.
  EXPECT_EQ(music.plays, 4);
}

TEST(AudioTest, ADestroyedSourceReleasesItsSoundsOnlyIfItPlayedAndACopyHasPlayedNothing) {
  ListeningWorld w;
  const AudioClip clip("Sounds/music_match");
  const ObjectRef speaker = w.world.create("Speaker");
  auto& original = speaker->addComponent<AudioSource>();
  original.clip = &clip;
  original.loop = true;
  original.play();
  const ObjectRef copy = w.world.instantiate(speaker, {});
  const ObjectRef silent = w.world.create("Silent");
  silent->addComponent<AudioSource>().clip = &clip;
  // Throws away what the first play logged, so the last check holds only what destroying the
  // objects causes.
  w.output.drain();

  EXPECT_TRUE(copy->getComponent<AudioSource>()->loop);
  EXPECT_EQ(copy->getComponent<AudioSource>()->plays, 0);
  w.world.destroy(copy);
  w.world.destroy(silent);
  w.world.destroy(speaker);
  // The log is read only after a frame, so a release counts whether it comes with destroy() or
  // during the frame. The copy and the silent source never played and must leave no line.
  w.world.runFrame(1.0f / 60);
  EXPECT_EQ(w.output.drain(), std::vector<std::string>{"release Speaker"});
}

// The pattern may stand anywhere in the name and its case matters: "Shoots" finds "Master/Shoots"
// and "Shoots2", while "shoots" finds nothing.
TEST(AudioTest, MixerFindsGroupsWhoseNameHoldsThePatternInItsOrder) {
  const AudioMixer mixer("Sounds/AudioMixer", {"Master", "Master/Shoots", "Master/UI", "Shoots2"});
  std::vector<std::string> found;
  for (const AudioMixerGroup* group : mixer.findMatchingGroups("Shoots")) {
    found.push_back(group->name());
  }
  EXPECT_EQ(found, (std::vector<std::string>{"Master/Shoots", "Shoots2"}));
  EXPECT_TRUE(mixer.findMatchingGroups("shoots").empty());
}

// A search for "Master" also brings back "Master/Shoots" and "Master2", so the exact name has to
// be compared as well. A wrong name throws and fails the test at once.
const AudioMixerGroup& groupNamed(const AudioMixer& mixer, const std::string& name) {
  for (const AudioMixerGroup* g : mixer.findMatchingGroups(name)) {
    if (g->name() == name) {
      return *g;
    }
  }
  throw std::logic_error("no group " + name);
}

TEST(AudioTest, GroupsNestByNameAndAGroupIsHeardAtItsVolumeTimesThoseAboveIt) {
  // The sub-group comes before its parent, and one group's parent is not in the mixer.
  const AudioMixer mixer("Sounds/AudioMixer", {"Master/Shoots/Big", "Master", "Master/Shoots",
                                               "Master/Music", "Loose/Child", "Master2"});
  struct Case {
    const char* group;
    const char* parent; // "" at the top
  };
  for (const Case c : std::vector<Case>{{"Master/Shoots/Big", "Master/Shoots"},
                                        {"Master", ""},
                                        {"Master/Shoots", "Master"},
                                        {"Master/Music", "Master"},
                                        {"Loose/Child", ""},
                                        {"Master2", ""}}) {
    const AudioMixerGroup* parent = groupNamed(mixer, c.group).parent();
    // A group at the top has a null parent, written here as "" so that one comparison serves both
    // kinds of case.
    EXPECT_EQ(parent ? parent->name() : "", c.parent) << c.group;
  }

  ListeningWorld w;
  setGroupVolume(w.world, groupNamed(mixer, "Master"), 0.5f);
  setGroupVolume(w.world, groupNamed(mixer, "Master/Shoots"), 0.5f);
  setGroupVolume(w.world, groupNamed(mixer, "Master/Shoots/Big"), 0.8f);
  // Setting a volume reports the group that was set and not those below it, although they are now
  // heard more quietly too.
  EXPECT_EQ(w.output.drain(), (std::vector<std::string>{"volume Master", "volume Master/Shoots",
                                                        "volume Master/Shoots/Big"}));
  // 0.5 for Master times 0.5 for Shoots times 0.8 for Big gives 0.2. Master2 stays at 1 because
  // sharing the first letters is not enough: only a slash puts a group under another.
  EXPECT_FLOAT_EQ(groupNamed(mixer, "Master/Shoots/Big").audibleVolume(), 0.2f);
  EXPECT_FLOAT_EQ(groupNamed(mixer, "Master/Music").audibleVolume(), 0.5f);
  EXPECT_FLOAT_EQ(groupNamed(mixer, "Master2").audibleVolume(), 1.0f);
  // Muting the top silences everything under it and leaves the groups' own volumes alone.
  setGroupVolume(w.world, groupNamed(mixer, "Master"), 0);
  EXPECT_FLOAT_EQ(groupNamed(mixer, "Master/Shoots/Big").audibleVolume(), 0.0f);
  EXPECT_FLOAT_EQ(groupNamed(mixer, "Master/Shoots/Big").volume(), 0.8f);
}

TEST(AudioTest, GroupVolumesStayWithinZeroAndOne) {
  const AudioMixer mixer("Sounds/AudioMixer", {"Master"});
  const AudioMixerGroup& master = groupNamed(mixer, "Master");
  ListeningWorld w;
  // Values beyond either end are moved to that end, so 3 becomes 1 and -1 becomes 0. NaN needs
  // care, as std::clamp would let it through; it has to end as 0.
  for (const auto& [asked, kept] : std::vector<std::pair<float, float>>{
           {0.25f, 0.25f}, {3, 1}, {-1, 0}, {std::nanf(""), 0}, {1, 1}}) {
    setGroupVolume(w.world, master, asked);
    EXPECT_EQ(master.volume(), kept) << asked;
  }
}

TEST(AudioTest, BusesAreNumberedOnFirstSightParentsFirstAndKeptByName) {
  const AudioMixer mixer("Sounds/AudioMixer", {"Master", "Master/Music", "Master/UI"});
  ListeningWorld w;
  setGroupVolume(w.world, groupNamed(mixer, "Master/Music"), 0.3f);
  MixerBuses buses;
  // A route runs from the top group down to the one asked for, so a parent has its number before
  // its child names it.
  const std::vector<MixerBuses::Bus> music = buses.route(groupNamed(mixer, "Master/Music"));
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[0].name, "Master");
  EXPECT_EQ(music[0].number, 0u);
  EXPECT_EQ(music[0].parent, std::nullopt);
  EXPECT_TRUE(music[0].isNew);
  EXPECT_EQ(music[1].number, 1u);
  EXPECT_EQ(music[1].parent, 0u);
  EXPECT_FLOAT_EQ(music[1].volume, 0.3f);

  const std::vector<MixerBuses::Bus> ui = buses.route(groupNamed(mixer, "Master/UI"));
  ASSERT_EQ(ui.size(), 2u);
  EXPECT_FALSE(ui[0].isNew);
  EXPECT_EQ(ui[1].number, 2u);
  EXPECT_TRUE(ui[1].isNew);
  // Another mixer of the same names, as after the assets are registered again: the same buses.
  const AudioMixer again("Sounds/AudioMixer", {"Master", "Master/UI"});
  // These are different group objects with the same names, so a match by address would number them
  // afresh. UI keeps 2 even though this mixer has no Music.
  const std::vector<MixerBuses::Bus> uiAgain = buses.route(groupNamed(again, "Master/UI"));
  EXPECT_EQ(uiAgain[1].number, 2u);
  EXPECT_FALSE(uiAgain[1].isNew);
  EXPECT_EQ(buses.find("Master/UI"), 2u);
  // A name that was never routed has no number.
  EXPECT_EQ(buses.find("Master/Shoots"), std::nullopt);
}

TEST(AudioTest, ClipsAndMixersAreLoadedByPathAndByKind) {
  Resources resources;
  resources.add(std::make_unique<AudioClip>("Sounds/s_MG"));
  resources.add(std::make_unique<AudioMixer>("Sounds/AudioMixer", std::vector<std::string>{}));
  EXPECT_NE(resources.load<AudioClip>("Sounds/s_MG"), nullptr);
  // The path exists but holds a clip, so asking for a mixer there gives null, just as an unknown
  // path does.
  EXPECT_EQ(resources.load<AudioMixer>("Sounds/s_MG"), nullptr);
  EXPECT_EQ(resources.load<AudioClip>("Sounds/s_Laser"), nullptr);
  EXPECT_NE(resources.load<AudioMixer>("Sounds/AudioMixer"), nullptr);
}

} // namespace
} // namespace mw
