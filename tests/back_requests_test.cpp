#include "engine/world.h"
#include "game_api/device_feedback.h"
#include "layout_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// What the game told the device of the back requests it dealt with.
class DeviceHeard final : public DeviceFeedback {
public:
  void vibrate(const int milliseconds) override { vibrations.push_back(milliseconds); }
  void backHandled(const bool moreToClose) override { backs.push_back(moreToClose); }

  std::vector<int> vibrations;
  std::vector<bool> backs;
};

constexpr const char* kMenu = "store set int privacy 1\nscene 0\nframe\n";
constexpr const char* kMatch = "store set int privacy 1\nstore set int Settings.TipsDone 3\n"
                               "scene 1\nframe 0.1 2\n";

// Escape and back close what is open, the topmost first, as the way out a player would tap;
// on the pause panel they resume; with nothing open the match pauses and the menu stays.
struct BackCase {
  const char* name;
  // Lines that open what a back then meets.
  std::string before;
  // What each back in turn leaves: `get` lines and what they print.
  std::vector<std::pair<std::string, std::string>> after;
};

const std::vector<BackCase>& backCases() {
  static const std::vector<BackCase> cases = {
      {"the settings panel",
       std::string(kMenu) + "click \"@Game Settings Button\"\nframe",
       {{"get \"@Settings Panel.active\"", "false\n"}}},
      {"the shop",
       std::string(kMenu) + "click \"@Shop Button\"\nframe",
       {{"get MenuController.shopMenu.active", "false\n"}}},
      {"the replays panel",
       std::string(kMenu) + "click \"@Replays Button\"\nframe",
       {{"get \"@Replays Panel.active\"", "false\n"}}},
      {"the records panel, on an achievements' page",
       std::string(kMenu) + "click \"@Records Button\"\nclick \"@Records Next\"\nframe",
       {{"get \"@Records Panel.active\"", "false\n"}}},
      {"the privacy panel, accepted before: it goes and writes nothing",
       std::string(kMenu) + "click \"@Settings Button\"\nframe\nstore set int privacy 7",
       {{"get MenuController.privacyPop.active\nstore get int privacy", "false\n7\n"}}},
      {"the privacy panel, never accepted: it stays, and accepts nothing",
       "scene 0\nframe",
       {{"get MenuController.privacyPop.active\nstore get int privacy", "true\n0\n"}}},
      {"the privacy panel over the shop: the privacy panel, then the shop",
       std::string(kMenu) + "click \"@Shop Button\"\nclick \"@Settings Button\"\nframe",
       {{"get MenuController.privacyPop.active\nget MenuController.shopMenu.active",
         "false\ntrue\n"},
        {"get MenuController.shopMenu.active", "false\n"}}},
      {"the menu with nothing open: nothing",
       kMenu,
       {{"count MenuController\nget MenuController.shopMenu.active", "1\nfalse\n"}}},
      {"the bonus panel: it goes, the token stays",
       std::string(kMatch) + "set GameController.BonusCount 1\nclick \"@Bonus Button\"\nframe",
       {{"get GameController.BonusPopUp.active\nget GameController.BonusCount\n"
         "get GameController.PausePopUp.active",
         "false\n1\nfalse\n"}}},
      {"the progress panel over the pause panel, then the pause panel",
       std::string(kMatch) + "click \"@Pause Button\"\nclick \"@Progress Button\"\nframe",
       {{"get GameController._progress.active\nget GameController.PausePopUp.active",
         "false\ntrue\n"},
        {"get GameController.PausePopUp.active\nget GameController.SpeedGame", "false\n1\n"}}},
      {"the tower menu",
       std::string(kMatch) + "set GameController.GoldCoins 500\ncall GameController.SetTower1\n"
                             "frame\ntap #TowerCell[6]\nframe 0.1 2\ntap #TowerCell[6]\nframe",
       {{"get GameController.towerMenu.active\nget GameController.PausePopUp.active",
         "false\nfalse\n"}}},
      {"a figure's tip",
       std::string(kMatch) + "click \"@Gold Tip Area\"\nframe",
       {{"get \"@Figure Tip.active\"\nget GameController.PausePopUp.active", "false\nfalse\n"}}},
      {"a running match: it pauses, then resumes",
       kMatch,
       {{"get GameController.PausePopUp.active\nget GameController.SpeedGame", "true\n0\n"},
        {"get GameController.PausePopUp.active\nget GameController.SpeedGame", "false\n1\n"}}},
      {"game over: nothing, not even a pause",
       std::string(kMatch) + "set GameController.playerHP 0\nframe 0.1 2",
       {{"get GameController.EndPopUp.active\nget GameController.PausePopUp.active\n"
         "get GameController.SpeedGame",
         "true\nfalse\n0\n"}}},
  };
  return cases;
}

class BackTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BackTest, ABackClosesTheTopmostPanelAsItsWayOutWould) {
  const BackCase& c = backCases()[GetParam()];
  ScriptedGame game;
  game.run(c.before);
  for (const auto& [query, expected] : c.after) {
    game.run("back\nframe");
    EXPECT_EQ(game.run(query), expected) << c.name << ": " << query;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, BackTest,
                         ::testing::Range<std::size_t>(0, backCases().size()));

// The runner's pause request is the pause it always was: it opens the pause panel over a
// panel of the match rather than closing it.
TEST(BackTest, APauseRequestStillOnlyPauses) {
  ScriptedGame game;
  game.run(std::string(kMatch) + "set GameController.BonusCount 1\nclick \"@Bonus Button\"\n"
                                 "frame\npause-request\nframe");
  EXPECT_EQ(game.run("get GameController.BonusPopUp.active\nget GameController.PausePopUp.active"),
            "true\ntrue\n");
}

// The page keeps the browser's back for the game only while another back would close
// something: so a back in a match pauses and the next resumes, and the one after leaves.
TEST(BackTest, AfterEachBackTheDeviceHearsWhetherAnotherWouldCloseSomething) {
  ScriptedGame game;
  DeviceHeard device;
  lendDeviceFeedback(game.world(), &device);
  game.run(std::string(kMatch) + "back\nframe\nback\nframe\nback\nframe");
  EXPECT_EQ(device.backs, (std::vector<bool>{true, false, true}));
  device.backs.clear();
  game.run("back\nframe\nset GameController.playerHP 0\nframe\nback\nframe");
  EXPECT_EQ(device.backs, (std::vector<bool>{false, false}))
      << "resumed, then under game over: nothing to close";
  device.backs.clear();
  game.run(std::string(kMenu) + "click \"@Shop Button\"\nclick \"@Settings Button\"\nframe\n"
                                "back\nframe\nback\nframe\nback\nframe");
  EXPECT_EQ(device.backs, (std::vector<bool>{true, false, false}));
  lendDeviceFeedback(game.world(), nullptr);
}

} // namespace
} // namespace mw::test
