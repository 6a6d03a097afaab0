/*
 * Drives the front end as a player's session and as a script's, with drivers that record what
 * reaches them, and checks that the two are kept apart. A session starts with startPlaying and is
 * stepped by the test; beginScript then takes the world over, after which script lines do the
 * work. One test compares the script's output with the command-line runner's, others look at which
 * services answered and which sounds were stopped. The last finds objects on a canvas and checks
 * what lies under a point.
 */
#include "app/script_command.h"
#include "engine/ui_components.h"
#include "fixture.h"
#include "frontend/front_end.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "render/canvas_layout.h"
#include "replay/replay_storage.h"
#include "replay_fixture.h"
#include "script/object_locator.h"
#include "script/script_line_session.h"
#include "script/script_paths.h"
#include "services/store/replayed_store.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace mw {
namespace {

// Given to the world's screen and to each lookup alike, so positions on both agree.
constexpr Vec2 kCanvas{800, 400};

// Records calls instead of making sound. Stopped sources are kept as addresses and only compared,
// never read through, so one that has since been destroyed does no harm in the list.
class CountingAudio final : public AudioOutput {
public:
  void play(const AudioSource&) override { ++plays; }
  void stop(const AudioSource& source) override { stopped.push_back(&source); }
  void release(const AudioSource&) override {}
  void volumeChanged(const AudioSource&) override {}
  void groupVolumeChanged(const AudioMixerGroup&) override {}
  int plays = 0;
  std::vector<const AudioSource*> stopped;
};

class CountingLinks final : public LinkOpener {
public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// The platform is built from the members above it and so has to stay last: members are constructed
// in the order declared and destroyed in reverse. The replay game needs the scenes before it for
// the same reason.
struct FrontEndFixture {
  CountingAudio audio;
  CountingLinks links;
  ReplayedStore store;
  MemoryReplayStorage replayStorage;
  GameScenes scenes;
  ReplayGame replayGame = gameReplays(scenes);
  test::KeptSharing sharing;
  FrontEnd platform{replayGame, FrontEndDrivers{store, audio, links, replayStorage, sharing, {}}};
};

// Looks beside this source file, so the working directory doesn't matter. A file that can't be
// opened gives an empty string, which the caller checks for.
std::string readScript(const std::string& name) {
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "scripts" / name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The same stream is passed for both outputs, so everything the runner writes ends up in one text,
// in order.
std::string runnerPrints(const std::string& script) {
  const GameScenes scenes;
  std::istringstream in(script);
  std::ostringstream printed;
  runScript(in, printed, printed, scenes, registerGameAssets, {});
  return printed.str();
}

TEST(FrontEndTest, AfterAPlayerPlayedAScriptPrintsWhatTheDesktopRunnerPrints) {
  FrontEndFixture web;
  ASSERT_TRUE(web.platform.startPlaying(12345, kMainMenuScene, kMainMenuScene));
  // Plays 1.8 seconds first, so that there is a used world whose leftovers would show up in the
  // script's output.
  for (int i = 0; i < 90; ++i) {
    web.platform.step(PointerFrame{}, 1.0f / 50);
  }
  // One session serves both scripts; the fresh start has to come from beginScript.
  ScriptLineSession session(web.platform);
  for (const char* name : {"match_start.mw", "build_mode.mw"}) {
    // Each script from the runner's start, as the desktop runs each in a process of its own.
    web.platform.beginScript(0, FrontEnd::ScriptMatches::NotKept);
    const std::string script = readScript(name);
    ASSERT_FALSE(script.empty()) << name;
    std::istringstream lines(script);
    std::string printed;
    for (std::string line; std::getline(lines, line);) {
      printed += session.runLine(line);
    }
    EXPECT_EQ(printed, runnerPrints(script)) << name;
  }
}

TEST(FrontEndTest, AScriptIsAnsweredAsByTheRunnerAndAPlayerByTheRealServices) {
  FrontEndFixture web;
  ASSERT_TRUE(web.platform.startPlaying(1, kMainMenuScene, kMainMenuScene));
  World& world = web.platform.world();
  const ObjectRef speaker = world.create("Speaker");
  auto& source = speaker->addComponent<AudioSource>();
  source.clip = world.resources().load<AudioClip>("Sounds/click");

  // A player: sounds heard, links opened and listed, ad calls listed, purchases asked on a card.
  source.play();
  world.links().open("https://mergewave.example/terms");
  const AdHandle ad = world.ads().create(AdFormat::Interstitial, "unit-1");
  world.ads().load(ad);
  // Stays false through the player's purchase, so the script's purchase further down can be seen
  // turning it to true.
  bool answered = false;
  world.purchases().purchase("gems_1", [&](bool) { answered = true; });
  EXPECT_EQ(web.audio.plays, 1);
  EXPECT_EQ(web.links.opened, std::vector<std::string>{"https://mergewave.example/terms"});
  // Draining hands over what has gathered since the last call, which is why the later checks list
  // only the script's entries.
  EXPECT_EQ(web.platform.drainOpenedLinks(), web.links.opened);
  EXPECT_EQ(web.platform.drainAdCalls(),
            (std::vector<std::string>{"create interstitial unit-1", "load interstitial unit-1"}));
  EXPECT_FALSE(answered); // a card waits for the player
  EXPECT_EQ(web.platform.drainPurchases(), std::vector<std::string>{"gems_1"});
  EXPECT_FALSE(world.ads().isLoaded(ad));
  web.platform.completeAdLoads();
  EXPECT_TRUE(world.ads().isLoaded(ad));

  // A script: silent, links only listed, ads load at `ads complete`, purchases granted at once.
  web.platform.beginScript(0, FrontEnd::ScriptMatches::NotKept);
  source.play();
  world.links().open("mailto:hello@mergewave.example");
  const AdHandle scripted = world.ads().create(AdFormat::Rewarded, "unit-2");
  world.ads().load(scripted);
  world.purchases().purchase("gems_2", [&](bool granted) { answered = granted; });
  // Still the one play and the one opened link from the player's part: the script's reached
  // neither driver.
  EXPECT_EQ(web.audio.plays, 1);
  EXPECT_EQ(web.links.opened.size(), 1u);
  EXPECT_EQ(web.platform.drainOpenedLinks(),
            std::vector<std::string>{"mailto:hello@mergewave.example"});
  EXPECT_TRUE(answered);
  EXPECT_EQ(web.platform.drainPurchases(), std::vector<std::string>{"gems_2"});
  EXPECT_FALSE(world.ads().isLoaded(scripted));
  web.platform.completeAdLoads();
  EXPECT_TRUE(world.ads().isLoaded(scripted));
  // The script's list also tells when the load finished, and holds nothing of the player's ad.
  EXPECT_EQ(web.platform.drainAdCalls(),
            (std::vector<std::string>{"create rewarded unit-2", "load rewarded unit-2",
                                      "loaded rewarded unit-2"}));
  // The platform runs no frames of its own now.
  EXPECT_FALSE(web.platform.step(PointerFrame{}, 0.1f));
}

TEST(FrontEndTest, AScriptEndsTheLoopsThePlayerWasHearingAndLoopsThatWentAreForgotten) {
  FrontEndFixture web;
  ASSERT_TRUE(web.platform.startPlaying(1, kMainMenuScene, kMainMenuScene));
  World& world = web.platform.world();
  // The menu's own track, in its layers, which this test does without.
  for (GameObject* const o : world.liveObjects()) {
    if (o->name().starts_with("Music")) {
      world.destroy(o->ref());
    }
  }
  // Lets the destroyed music objects go before the counting starts from zero.
  world.runFrame(1.0f / 60);
  web.audio.plays = 0;
  // Returns a reference to the new component, so the test can play it and later compare its
  // address with the recorded ones.
  const auto speaker = [&](const char* name, const bool loop) -> AudioSource& {
    auto& source = world.create(name)->addComponent<AudioSource>();
    source.clip = world.resources().load<AudioClip>("Sounds/music_menu");
    source.loop = loop;
    return source;
  };
  AudioSource& music = speaker("Track", true);
  AudioSource& shot = speaker("Shot", false);
  AudioSource& gone = speaker("Gone", true);
  music.play();
  shot.play();
  gone.play();
  world.destroy(gone.gameObject().ref());
  world.runFrame(1.0f / 60);
  web.audio.stopped.clear(); // each loop is stopped as it starts again

  web.platform.beginScript(0, FrontEnd::ScriptMatches::NotKept);
  // Only the looping source that still exists is stopped: the shot doesn't loop, and the destroyed
  // source must not be touched again.
  EXPECT_EQ(web.audio.stopped, std::vector<const AudioSource*>{&music});
  music.play();
  // The three plays are the player's; the one made after the script began is silent.
  EXPECT_EQ(web.audio.plays, 3);
}

TEST(ObjectLocatorTest, InterfaceElementsByTheirRectWorldObjectsThroughTheCamera) {
  FrontEndFixture web;
  World& world = web.platform.world();
  world.screen() = Screen{static_cast<int>(kCanvas.x), static_cast<int>(kCanvas.y)};
  web.platform.beginScript(0, FrontEnd::ScriptMatches::NotKept);
  ScriptLineSession session(web.platform);
  // An empty answer means the scene line printed nothing, neither output nor an error.
  ASSERT_EQ(session.runLine("scene 1"), "");
  std::string error;
  const std::optional<WindowRect> button = locateOnCanvas(world, "@Build Tower", kCanvas, error);
  ASSERT_TRUE(button) << error;
  // The same element is looked up by a second route, so the two ways of finding its place must
  // agree exactly.
  const std::optional<WindowRect> expected =
      elementWindowRect(*resolveSelector(world, "@Build Tower").value().get(), kCanvas);
  EXPECT_EQ(button->left, expected->left);
  EXPECT_EQ(button->top, expected->top);
  EXPECT_EQ(button->width, expected->width);
  EXPECT_GT(button->width, 0);

  const std::optional<WindowRect> camera = locateOnCanvas(world, "#MainCamera", kCanvas, error);
  ASSERT_TRUE(camera) << error;
  // The camera looks at its own position, so it lands in the middle, (400, 200), as a point
  // without width.
  EXPECT_FLOAT_EQ(camera->left, kCanvas.x / 2);
  EXPECT_FLOAT_EQ(camera->top, kCanvas.y / 2);
  EXPECT_EQ(camera->width, 0);

  // A tap on the button lands on the interface; on the middle of the board it does not.
  const Vec2 onButton{button->left + button->width / 2, button->top + button->height / 2};
  const GameObject* under = interfaceAt(world, onButton, kCanvas);
  ASSERT_NE(under, nullptr);
  EXPECT_TRUE(elementWindowRect(*under, kCanvas)->contains(onButton));
  // Null stands for no interface there, so a tap at that point would go to the board.
  EXPECT_EQ(interfaceAt(world, {kCanvas.x / 2, kCanvas.y / 2}, kCanvas), nullptr);

  EXPECT_FALSE(locateOnCanvas(world, "@No Such Thing", kCanvas, error));
  // The message has to name the object that wasn't found, not just report a failure.
  EXPECT_NE(error.find("No Such Thing"), std::string::npos);
}

} // namespace
} // namespace mw
