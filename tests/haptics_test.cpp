/*
 * Plays scripted games and checks when the device is asked to vibrate. The script lines cause an
 * event and run frames, and the world passes each buzz to a recording device whose list the tests
 * read. Script time matters throughout, because buzzes closer than a quarter second are merged
 * into one. The last test lends no device and follows the setting from its button to the store and
 * the world's preferences.
 */
#include "engine/world.h"
#include "game_api/device_feedback.h"
#include "layout_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw::test {
namespace {

class DeviceHeard final : public DeviceFeedback {
public:
  void vibrate(const int milliseconds) override { vibrations.push_back(milliseconds); }
  void backHandled(bool) override {}

  std::vector<int> vibrations;
};

constexpr const char* kMatch = "store set int privacy 1\nstore set int Settings.TipsDone 3\n"
                               "scene 1\nframe 0.1 2\n";

// A match with a device to vibrate, lent as a person's front end lends it.
class Buzzing : public ::testing::Test {
protected:
  void SetUp() override { lendDeviceFeedback(game.world(), &device); }
  // The device is declared after the game and so destroyed before it; taking it back here keeps
  // the world from holding a dangling pointer.
  void TearDown() override { lendDeviceFeedback(game.world(), nullptr); }

  ScriptedGame game;
  DeviceHeard device;
};

// What a player feels: each buzz short, and never two within a quarter second.
TEST_F(Buzzing, APlacementAMergeARefusalAndAnEnemyThroughEachBuzzOnce) {
  // The cases share one match and their order counts: the gold set first pays for the later
  // towers, and those give the merge its partner.
  const struct {
    const char* what;
    const char* lines;
  } cases[] = {
      {"a placement", "set GameController.GoldCoins 100000\ncall GameController.SetTower1\nframe\n"
                      "tap #TowerCell[0]\nframe"},
      // Three more towers, a buzz at most every quarter second, so that cell 0 has a partner.
      {"three more placements",
       "call GameController.SetTower1\nframe\ntap #TowerCell[1]\nframe 0.1 3\n"
       "call GameController.SetTower1\nframe\ntap #TowerCell[2]\nframe 0.1 3\n"
       "call GameController.SetTower1\nframe\ntap #TowerCell[3]"},
      {"a merge", "tap #TowerCell[0]\nclick \"@Merge Button\"\nframe"},
      {"a refused purchase", "set GameController.GoldCoins 0\nclick \"@Build Big Tower\"\nframe"},
      {"an enemy through", "call GameController.enemyDmgYou 1\nframe"},
  };
  game.run(kMatch);
  ASSERT_TRUE(device.vibrations.empty()) << "nothing happened yet";
  for (const auto& c : cases) {
    // These 0.3 s outlast the quarter second, so the previous case cannot swallow this one's buzz.
    game.run("frame 0.1 3");
    device.vibrations.clear();
    game.run(std::string(c.lines) + "\nframe 0.1 3");
    const std::size_t buzzes = std::string_view(c.what) == "three more placements" ? 3 : 1;
    // The parentheses make a vector of that many 20s, so both the number of buzzes and the length
    // of each are checked.
    EXPECT_EQ(device.vibrations, std::vector<int>(buzzes, 20)) << c.what;
  }
  // The tag is "Tower" followed by a number, which is read from the sixth character on.
  const std::string tag = game.run("get #TowerCell[0].TileMapController.Slot.tag");
  ASSERT_EQ(tag.rfind("Tower", 0), 0u) << tag;
  EXPECT_GE(std::stoi(tag.substr(5)), 6) << "the merge made a tier 2 tower: " << tag;
  EXPECT_LE(std::stoi(tag.substr(5)), 10) << "the merge made a tier 2 tower: " << tag;
}

TEST_F(Buzzing, TwoEventsInAQuarterSecondBuzzOnce) {
  game.run(std::string(kMatch) + "set GameController.GoldCoins 0");
  game.run("click \"@Build Big Tower\"\nframe\nframe 0.1 1\nclick \"@Build Big Tower\"\nframe");
  EXPECT_EQ(device.vibrations.size(), 1u) << "0.12 s apart";
  // The swallowed second event must not restart the wait: this click comes about 0.22 s after it,
  // but 0.33 s after the buzz.
  game.run("frame 0.1 2\nclick \"@Build Big Tower\"\nframe");
  EXPECT_EQ(device.vibrations.size(), 2u) << "0.33 s after the first";
}

TEST_F(Buzzing, APlayerWhoTurnedVibrationOffFeelsNothing) {
  // The setting is stored before the match scene loads.
  game.run("store set int Settings.NoVibration 1\n" + std::string(kMatch) +
           "set GameController.GoldCoins 0\nclick \"@Build Big Tower\"\nframe\n"
           "call GameController.enemyDmgYou 1\nframe");
  EXPECT_TRUE(device.vibrations.empty());
}

// The shop buzzes too when gems are short.
TEST_F(Buzzing, ARefusedPackInTheShopBuzzes) {
  game.run("store set int privacy 1\nscene 0\nframe\nclick \"@Shop Button\"\n"
           "click \"@Upgrade Pack 1\"\nframe");
  EXPECT_EQ(device.vibrations, std::vector<int>{20});
}

// The settings panel turns it off and on, kept under a key of its own.
TEST(HapticsSettingTest, TheSettingsPanelTurnsVibrationOffAndOnAndKeepsIt) {
  ScriptedGame game;
  game.run("store set int privacy 1\nscene 0\nframe\nclick \"@Game Settings Button\"\nframe");
  EXPECT_EQ(game.run("get \"@Vibration Button Text.Label\""), "On\n");
  game.run("click \"@Vibration Button\"\nframe");
  // The stored value is the reverse of the label: 1 means vibration is off.
  EXPECT_EQ(game.run("get \"@Vibration Button Text.Label\"\nstore get int Settings.NoVibration"),
            "Off\n1\n");
  game.run("scene 1\nframe");
  EXPECT_FALSE(game.world().preferences().vibration);
  game.run("scene 0\nframe\nclick \"@Game Settings Button\"\nclick \"@Vibration Button\"\nframe");
  EXPECT_EQ(game.run("get \"@Vibration Button Text.Label\"\nstore get int Settings.NoVibration"),
            "On\n0\n");
  EXPECT_TRUE(game.world().preferences().vibration);
}

} // namespace
} // namespace mw::test
