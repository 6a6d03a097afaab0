/*
 * Checks that a session fed one line at a time behaves as the runner does on a whole script. One
 * helper hands the script to the runner, the other feeds the same text to a session on a headless
 * world prepared in the same way, and output and status must be equal. Further tests cover line
 * numbers, going on after an error, refused purchases and putting a played world back to its
 * start. A failed expectation makes the status 1 and an error makes it 2.
 */
#include "app/script_command.h"
#include "drivers/sqlite/sqlite_store.h"
#include "frontend/headless/headless_platform.h"
#include "frontend/headless/headless_script_host.h"
#include "game/game_scenes.h"
#include "script/script_host.h"
#include "script/script_line_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace mw {
namespace {

namespace fs = std::filesystem;

struct ScriptRun {
  std::string printed;
  int status = 0;
};

fs::path scriptsFolder() {
  // Found from this source file's own path, so the tests do not depend on the folder they are run
  // in.
  return fs::path(__FILE__).parent_path() / "scripts";
}

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Both of the runner's streams into one, as a terminal shows them.
ScriptRun runWhole(const std::string& script) {
  const GameScenes scenes;
  std::istringstream in(script);
  std::ostringstream printed;
  const int status = runScript(in, printed, printed, scenes, registerGameAssets, {});
  return {printed.str(), status};
}

// A world set up as the runner sets up its own.
struct LineSessionFixture {
  LineSessionFixture() : platform(SqliteStore::openInMemory(std::cerr)), host(platform) {
    registerGameAssets(platform.world().resources());
    platform.world().setSceneCatalog(scenes);
    prepareScriptStart(platform.world(), 0);
  }

  // The order of these members matters: host is built on platform and session on host, and they
  // are destroyed in reverse.
  GameScenes scenes;
  HeadlessPlatform platform;
  HeadlessScriptHost host;
  ScriptLineSession session{host};
};

// Line by line, stopping where the runner stops.
ScriptRun runLineByLine(const std::string& script) {
  LineSessionFixture fixture;
  std::istringstream in(script);
  ScriptRun run;
  // The runner gives up at its first error, status 2, but a session would go on and print more. A
  // failed expectation, status 1, stops neither.
  for (std::string line; std::getline(in, line) && fixture.session.status() != 2;) {
    run.printed += fixture.session.runLine(line);
  }
  run.status = fixture.session.status();
  return run;
}

TEST(ScriptLineSessionTest, EveryEndToEndScriptPrintsWhatTheRunnerPrints) {
  std::vector<fs::path> scripts;
  for (const fs::directory_entry& entry : fs::directory_iterator(scriptsFolder())) {
    const fs::path& path = entry.path();
    // Scripts with runner arguments need a store file; the session is given its store. The
    // whole-match players repeat the other scripts' commands for minutes of game time.
    const std::string name = path.stem().string();
    const bool wholeMatch = name == "whole_match" || name == "sensible_player";
    if (path.extension() == ".mw" && !wholeMatch &&
        !fs::exists(fs::path(path).replace_extension(".args"))) {
      scripts.push_back(path);
    }
  }
  // A directory is listed in no particular order; sorting makes failures come in the same order on
  // each run.
  std::sort(scripts.begin(), scripts.end());
  // If the folder were empty or the filter dropped too much, the loop below would compare nothing
  // and still pass.
  ASSERT_GE(scripts.size(), 10u);
  bool sawFailure = false;
  for (const fs::path& path : scripts) {
    const std::string script = readFile(path);
    const ScriptRun whole = runWhole(script);
    const ScriptRun lines = runLineByLine(script);
    EXPECT_EQ(lines.status, whole.status) << path;
    EXPECT_EQ(lines.printed, whole.printed) << path;
    sawFailure = sawFailure || whole.status != 0;
  }
  // The comparison covers failed expectations and errors too, not only clean runs.
  EXPECT_TRUE(sawFailure);
}

TEST(ScriptLineSessionTest, EachLineAnswersForItselfAndLinesAreNumberedInOrder) {
  LineSessionFixture fixture;
  ScriptLineSession& session = fixture.session;
  EXPECT_EQ(session.runLine("scene 1"), "");
  EXPECT_EQ(session.runLine("# a comment still counts as a line"), "");
  EXPECT_EQ(session.runLine("frame"), "");
  EXPECT_EQ(session.runLine("get GameController.GoldCoins"), "680\n");
  EXPECT_EQ(session.runLine("expect GameController.GoldCoins 1"),
            "line 5: GameController.GoldCoins: expected 1, got 680\n");
  EXPECT_EQ(session.status(), 1);
  // The carriage return of a Windows line ending must not become part of the value, or 40 would
  // not parse.
  EXPECT_EQ(session.runLine("store set int Gems 40\r"), "");
  EXPECT_EQ(session.runLine("store get int Gems"), "40\n");
  EXPECT_EQ(session.linesRun(), 7);
}

TEST(ScriptLineSessionTest, AnErrorIsReportedAndTheSessionGoesOn) {
  LineSessionFixture fixture;
  ScriptLineSession& session = fixture.session;
  EXPECT_EQ(session.runLine("jump 3"), runWhole("jump 3\n").printed);
  // The runner stops at its first error, so its own report of line 2 needs a blank line 1.
  EXPECT_EQ(session.runLine("get \"unclosed"), runWhole("\nget \"unclosed\n").printed);
  EXPECT_EQ(session.status(), 2);
  EXPECT_EQ(session.runLine("scene 1"), "");
  EXPECT_EQ(session.runLine("count GameController"), "1\n");
  // The status keeps the worst result so far: lines that succeed after an error do not bring it
  // back from 2.
  EXPECT_EQ(session.status(), 2);
}

TEST(ScriptLineSessionTest, ARefusedGemPackAddsNoGemsAndTheNextOneIsGranted) {
  // The refused purchase is still listed as gems_2, while the shop's count and the stored gems
  // both stay 0. The same click then gives 250 in both places, so one refuse-next covers one
  // purchase.
  const ScriptRun run = runWhole("scene 0\n"
                                 "frame\n"
                                 "click \"@Shop Button\"\n"
                                 "purchases refuse-next\n"
                                 "click \"@Gem Pack 2\"\n"
                                 "purchases\n"
                                 "get MenuController.gemsCountShop\n"
                                 "store get int Gems\n"
                                 "click \"@Gem Pack 2\"\n"
                                 "get MenuController.gemsCountShop\n"
                                 "store get int Gems\n");
  EXPECT_EQ(run.status, 0) << run.printed;
  EXPECT_EQ(run.printed, "gems_2\n.\n0\n0\n250\n250\n");
}

// A host whose purchases go to a real provider, which a script cannot answer for.
class ProviderHost final : public ScriptHost {
public:
  explicit ProviderHost(HeadlessPlatform& platform) : platform_(platform) {}
  World& world() override { return platform_.world(); }
  std::vector<std::string> drainAdCalls() override { return {}; }
  void completeAdLoads() override {}
  std::vector<std::string> drainOpenedLinks() override { return {}; }
  std::vector<std::string> drainPurchases() override { return {}; }

private:
  HeadlessPlatform& platform_;
};

TEST(ScriptLineSessionTest, RefusingAPurchaseIsAnErrorWhereTheHostCannotAndTheSessionGoesOn) {
  LineSessionFixture fixture;
  ProviderHost provider(fixture.platform);
  // This session shares the fixture's world but has another host, so the different answer comes
  // from the host alone. It also counts its own lines, starting at 1.
  ScriptLineSession session(provider);
  EXPECT_EQ(session.runLine("purchases refuse-next"),
            "line 1: this game's purchases cannot be refused here\n");
  EXPECT_EQ(session.status(), 2);
  EXPECT_EQ(session.runLine("store set int Gems 5"), "");
  EXPECT_EQ(session.runLine("store get int Gems"), "5\n");
  // The headless host can refuse; nothing is printed.
  EXPECT_EQ(fixture.session.runLine("purchases refuse-next"), "");
  EXPECT_EQ(fixture.session.status(), 0);
}

// A match started, its energy price rolled, as a script sees it.
std::string startMatch(ScriptLineSession& session) {
  std::string printed = session.runLine("scene 1");
  printed += session.runLine("frame");
  printed += session.runLine("get GameController.CostEnergyCoins");
  return printed;
}

TEST(ScriptLineSessionTest, ScriptStartPutsAPlayedWorldBackToTheRunnersStart) {
  LineSessionFixture fixture;
  World& world = fixture.platform.world();
  const std::string fresh = startMatch(fixture.session);
  // Each value is moved away from its start. The reseed makes the energy price a real check: it
  // can be relied on to equal the fresh one only if the reset also puts the random generator back.
  world.screen() = Screen{800, 360};
  world.input().setPointerOverUi(true);
  world.time().setTimeScale(3);
  world.random().reseed(99);
  prepareScriptStart(world, 0);
  EXPECT_EQ(world.screen().width, 1920);
  EXPECT_EQ(world.screen().height, 1080);
  EXPECT_FALSE(world.input().pointerOverUi());
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  // The whole printed text is compared, so an error while starting the second match would show up
  // here too.
  EXPECT_EQ(startMatch(fixture.session), fresh);
}

} // namespace
} // namespace mw
