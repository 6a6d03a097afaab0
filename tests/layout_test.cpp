/*
 * Puts the game into many states on many screen shapes and holds what it then shows to the rules
 * in layout_fixture. A test makes a fresh ScriptedGame, sets its shape, runs script lines to reach
 * a screen, and expects the list of problems to come back empty. The shape is set before the lines
 * so that scenes load at that size. The later tests ask instead whether a finger can reach the
 * board's cells, on which side the build buttons stand, and how much of the window the interface
 * covers.
 */
#include "engine/camera.h"
#include "engine/world.h"
#include "game/balance/daily_twists.h"
#include "game/records/achievements.h"
#include "layout_fixture.h"
#include "listed_shelf.h"
#include "render/canvas_layout.h"
#include "strings/languages.h"
#include "strings/translator.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// How a player reaches each screen, as script lines, and what must then show.
struct ScreenState {
  const char* name;
  const char* lines;
  const char* shows;
};

// The privacy choice is stored first, since the main menu of a game without it opens the privacy
// panel. There is no line break at the end, so whatever is appended must begin with one.
constexpr const char* kMatchStart = "store set int privacy 1\nscene 1\nframe 0.1 2";

// Each entry starts from a new game with an empty store, so its lines must set all they depend on;
// the privacy panel's entry leaves out the stored choice on purpose. `shows` names an object that
// is active once the lines have worked. Some entries force a state that play would take long to
// reach: the merge button is switched on by hand, and a player's hit points are set to 0 to end a
// match.
const ScreenState kStates[] = {
    {"the main menu", "store set int privacy 1\nscene 0\nframe", "@Play Button"},
    {"the privacy panel", "scene 0\nframe", "@Privacy Panel"},
    {"the shop", "store set int privacy 1\nscene 0\nframe\nclick \"@Shop Button\"\nframe",
     "@Shop Panel"},
    {"the settings panel",
     "store set int privacy 1\nscene 0\nframe\nclick \"@Game Settings Button\"\nframe",
     "@Settings Panel"},
    {"a match start", kMatchStart, "@Top Bar"},
    {"the last first-match tip",
     "store set int Settings.TipsDone 2\nstore set int privacy 1\nscene 1\nframe 0.1 2\n"
     "set GameController.ManaCoins 100\nframe",
     "@Tip Sell Energy"},
    {"the tower menu",
     "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.GoldCoins 5000\n"
     "click \"@Build Tower\"\nframe\ntap #TowerCell[0]\nframe 0.1 2\ntap #TowerCell[0]\nframe\n"
     "set \"@Merge Button.active\" true\nframe",
     "@Merge Button"},
    {"build mode", "store set int privacy 1\nscene 1\nframe 0.1 2\nclick \"@Build Tower\"\nframe",
     "@Build Hint"},
    {"the pause panel over the tower menu",
     "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.GoldCoins 5000\n"
     "click \"@Build Tower\"\nframe\ntap #TowerCell[0]\nframe 0.1 2\ntap #TowerCell[0]\nframe\n"
     "click \"@Pause Button\"\nframe",
     "@Pause Panel"},
    {"the pause panel",
     "store set int privacy 1\nscene 1\nframe 0.1 2\nclick \"@Pause Button\"\nframe",
     "@Pause Panel"},
    {"the progress panel",
     "store set int privacy 1\nscene 1\nframe 0.1 2\nclick \"@Pause Button\"\n"
     "click \"@Progress Button\"\nframe",
     "@Progress Panel"},
    {"the bonus panel",
     "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.BonusCount 2\n"
     "click \"@Bonus Button\"\nframe",
     "@Bonus Panel"},
    {"game over",
     "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.playerHP 0\nframe 0.1 2",
     "@Game Over Panel"},
    {"an achievement's banner over a match",
     "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.BonusCount 1\n"
     "click \"@Bonus Button\"\nclick \"@Bonus Choice 2\"\nframe",
     "@Achievement Banner"},
    // Its longest name, as the menu shows what a match's end earned.
    {"an achievement's banner in the menu",
     "store set int privacy 1\nstore set int Records.Unannounced 8192\nscene 0\nframe",
     "@Achievement Banner"},
    {"game over on Expert, with its bonus",
     "store set int privacy 1\nstore set int Settings.Difficulty 2\nscene 1\nframe 0.1 2\n"
     "set GameController._score 123456\nset GameController.playerHP 0\nframe 0.1 2",
     "@End Level Bonus"},
    {"a match start on Hard",
     "store set int privacy 1\nstore set int Settings.Difficulty 1\nscene 1\nframe 0.1 2",
     "@Level Notice"},
};

// GoogleTest makes a new fixture for each test, so the warnings start empty each time, while the
// games made within one test share its fonts.
class LayoutTest : public ::testing::Test {
protected:
  // Without `texts` the labels are measured in English, as their fields hold them.
  std::vector<std::string> problemsOf(ScriptedGame& game, ShownTexts* texts = nullptr) {
    return layoutProblems(inspectScreen(game.world(), fonts, texts));
  }

  // The pseudo-language first: what fits its longer texts fits the real languages' too.
  static std::vector<Translator> otherLanguages() {
    std::vector<Translator> languages{Translator::pseudo()};
    for (const Language* language : shippedLanguages()) {
      // English is left out by address, not by its code: the list is expected to point at the very
      // object that englishTexts() returns.
      if (language != &englishTexts()) {
        languages.emplace_back(*language);
      }
    }
    return languages;
  }

  // Each line begins with its own line break, so the list can follow a colon in a failure message,
  // and an empty list adds nothing.
  static std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
      out += "\n  " + line;
    }
    return out;
  }

  // Must stay declared before the fonts, which take it when they are built and may write to it for
  // as long as they live.
  std::ostringstream warnings;
  TtfFonts fonts{kDefaultFontPath, warnings};
};

// Both hands: the side controls stand for the right thumb or, chosen in the settings, the left.
struct Hand {
  // `chosen` ends with a line break so that it can be put straight before a state's lines, and
  // `left` is the side on which the build buttons are then expected.
  const char* name;
  const char* chosen;
  bool left;
};
const Hand kHands[] = {{"right hand", "store set int Settings.LeftHanded 0\n", false},
                       {"left hand", "store set int Settings.LeftHanded 1\n", true}};

TEST_F(LayoutTest, EveryScreenIsReadableAndTappableAndNothingCollidesOnEveryShape) {
  for (const ScreenShape& shape : screenShapes()) {
    for (const Hand& hand : kHands) {
      for (const ScreenState& state : kStates) {
        // A new game for each combination, so that no stored setting or open panel carries over.
        // Nine shapes, two hands and seventeen states make 306 games.
        ScriptedGame game;
        game.setScreen(shape);
        game.run(std::string(hand.chosen) + state.lines);
        // Were the screen not open, the rules would be checked on some other picture and might
        // pass for nothing. ASSERT therefore ends the test here.
        ASSERT_EQ(game.run("get \"" + std::string(state.shows) + ".activeInHierarchy\""), "true\n")
            << state.name << " does not show " << state.shows;
        const std::vector<std::string> problems = problemsOf(game);
        EXPECT_TRUE(problems.empty())
            << state.name << " on " << shape.name << ", " << hand.name << ":" << joined(problems);
      }
    }
  }
  // Trouble with the font would falsify the measured sizes, so a warning fails the test even if no
  // rule was broken.
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(LayoutTest, EveryScreenHoldsInThePseudoLanguageAndEveryShippedLanguage) {
  for (const Translator& language : otherLanguages()) {
    // Made once for each language and used for all its games. It is built from `language`, which
    // the loop's list keeps alive meanwhile.
    ShownTexts texts(language);
    for (const ScreenShape& shape : screenShapes()) {
      for (const ScreenState& state : kStates) {
        ScriptedGame game;
        game.setScreen(shape);
        // No hand is chosen, so the screens are measured as a new player gets them. That each
        // state opens its screen is asserted in the test above.
        game.run(state.lines);
        const std::vector<std::string> problems = problemsOf(game, &texts);
        EXPECT_TRUE(problems.empty()) << state.name << " in " << language.code() << " on "
                                      << shape.name << ":" << joined(problems);
      }
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

// Around a phone's cut-outs every screen keeps its rules, and keeps its controls and texts out
// of them.
TEST_F(LayoutTest, EveryScreenKeepsOutOfAPhonesCutOuts) {
  for (const ScreenShape& shape : phonesWithCutOuts()) {
    for (const Hand& hand : kHands) {
      for (const ScreenState& state : kStates) {
        ScriptedGame game;
        game.setScreen(shape);
        game.run(std::string(hand.chosen) + state.lines);
        ASSERT_EQ(game.run("get \"" + std::string(state.shows) + ".activeInHierarchy\""), "true\n")
            << state.name << " does not show " << state.shows;
        // Both sets of rules read the same report. A control 100 pixels from the left of the
        // 2532-pixel phone lies inside the window and passes the first, but the area clear of
        // cut-outs runs from 141 to 2391, so the second reports it.
        const ScreenReport report = inspectScreen(game.world(), fonts);
        std::vector<std::string> problems = layoutProblems(report);
        const std::vector<std::string> outside = outsideSafeArea(report);
        problems.insert(problems.end(), outside.begin(), outside.end());
        EXPECT_TRUE(problems.empty())
            << state.name << " on " << shape.name << ", " << hand.name << ":" << joined(problems);
      }
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

// Returns a copy, since the shared lists must not be changed: the nine plain shapes, then the
// three with cut-outs.
std::vector<ScreenShape> everyShapeAndPhoneWithCutOuts() {
  std::vector<ScreenShape> shapes = screenShapes();
  const std::vector<ScreenShape>& cut = phonesWithCutOuts();
  shapes.insert(shapes.end(), cut.begin(), cut.end());
  return shapes;
}

// The cells that show with a control over their centre, or within a quarter fingertip of it.
std::string cellsUnderControls(const World& world) {
  std::string under;
  int shown = 0;
  for (const CellSight& cell : cellsInView(world)) {
    shown += cell.shown ? 1 : 0;
    if (cell.underControl) {
      under += " " + cell.name;
    }
  }
  // With no cell in view none could lie under a control. The words returned here make the
  // comparison with "" fail instead of passing on an empty board.
  return shown == 0 ? " (no cell shows)" : under;
}

// Finds the first live object with exactly this name, whether it is active or not. ADD_FAILURE
// does not stop the test, so callers must check for null before they use the result.
const GameObject* named(const World& world, const std::string_view name) {
  for (const GameObject* o : world.liveObjects()) {
    if (o->name() == name) {
      return o;
    }
  }
  ADD_FAILURE() << "nothing is named " << name;
  return nullptr;
}

// What the match shows of the board at its start is free to tap: no cell that shows lies under
// a control, nor after a zoom in and out, nor in build mode with its cancel button, in either
// hand.
TEST_F(LayoutTest, NoCellAMatchShowsAtItsStartOrInBuildModeLiesUnderAControl) {
  for (const ScreenShape& shape : everyShapeAndPhoneWithCutOuts()) {
    for (const Hand& hand : kHands) {
      ScriptedGame game;
      game.setScreen(shape);
      game.run(std::string(hand.chosen) + kMatchStart);
      const std::string where = std::string(shape.name) + ", " + hand.name;
      EXPECT_EQ(cellsUnderControls(game.world()), "") << "at the start on " << where;
      // The same zoom step in and out again should leave the board as clear as it was.
      game.run("click \"@Zoom In Button\"\nframe\nclick \"@Zoom Out Button\"\nframe");
      EXPECT_EQ(cellsUnderControls(game.world()), "") << "zoomed in and out on " << where;
      game.run("set GameController.GoldCoins 5000\nclick \"@Build Tower\"\nframe");
      // If the cancel button were not up, the last check would just repeat the first without the
      // control it is there for.
      ASSERT_EQ(game.run("get GameController._cancelButton.activeInHierarchy"), "true\n");
      EXPECT_EQ(cellsUnderControls(game.world()), "") << "in build mode on " << where;
    }
  }
}

// Whatever the screen, a drag and the zoom buttons bring every cell free to tap.
TEST_F(LayoutTest, EveryCellCanBeBroughtClearOfTheControlsOnEveryShape) {
  for (const ScreenShape& shape : everyShapeAndPhoneWithCutOuts()) {
    for (const Hand& hand : kHands) {
      // Build mode puts up a cancel button, which takes away more of the window, so reach is tried
      // with and without it.
      for (const bool building : {false, true}) {
        ScriptedGame game;
        game.setScreen(shape);
        game.run(std::string(hand.chosen) + kMatchStart);
        if (building) {
          game.run("set GameController.GoldCoins 5000\nclick \"@Build Tower\"\nframe");
        }
        const std::vector<std::string> missed = cellsOutOfReach(game);
        EXPECT_TRUE(missed.empty()) << shape.name << ", " << hand.name
                                    << (building ? ", building" : "") << ":" << joined(missed);
        // cellsOutOfReach counts its zoom steps and undoes them. Were it one step off, the size
        // would differ from the 6.8 that a match starts with.
        EXPECT_EQ(game.run("get CameraController.camera.orthographicSize"), "6.8\n")
            << "the zoom is back where it was";
      }
    }
  }
}

// The thumb that plays reaches what it uses most: the build buttons, Bonus and cancel stand on
// its side of the window, and the hint still goes where the build commands send it.
TEST_F(LayoutTest, TheBuildButtonsStandOnTheSideOfTheHandThatPlays) {
  const char* const kBuildControls[] = {"Build Tower", "Build Big Tower", "Build Generator",
                                        "Sell Energy", "Bonus Button",    "Cancel Build"};
  // Each command with the place its hint must move to. The figures are the same for both hands and
  // all shapes, as the hint's anchored position must not depend on where the buttons stand.
  const std::pair<const char*, const char*> kCommands[] = {
      {"SetTower1", "56 7\n"}, {"SetTower2", "92 7\n"}, {"SetGenerator", "184 7\n"}};
  for (const ScreenShape& shape : everyShapeAndPhoneWithCutOuts()) {
    for (const Hand& hand : kHands) {
      ScriptedGame game;
      game.setScreen(shape);
      // The line break comes first because kMatchStart ends without one.
      game.run(std::string(hand.chosen) + kMatchStart +
               "\nset GameController.GoldCoins 5000\nset GameController.ManaCoins 500");
      const Vec2 window{static_cast<float>(shape.width), static_cast<float>(shape.height)};
      for (const auto& [command, hintAt] : kCommands) {
        game.run(std::string("call GameController.") + command + "\nframe");
        for (const char* const name : kBuildControls) {
          const GameObject* const control = named(game.world(), name);
          ASSERT_NE(control, nullptr);
          // The window passed here must be the shape set on the game, as the rect comes back in
          // that window's pixels.
          const WindowRect rect = *elementWindowRect(*control, window);
          // The centre decides, so a wide button may cross the middle. In a window 2220 wide, a
          // button at 1900 that is 200 wide has its centre at 2000, past 1110: the left side is
          // false, which is right for the right hand.
          EXPECT_EQ(rect.left + rect.width / 2 < window.x / 2, hand.left)
              << name << " on " << shape.name << ", " << hand.name;
        }
        EXPECT_EQ(game.run("get GameController.r_animWantSet.anchoredPosition"), hintAt) << command;
        // Leaves build mode, so that the next command starts from the same state and its hint is
        // not the last one's.
        game.run("call GameController.CancelTower\nframe");
      }
    }
  }
}

// The settings panel's choice, kept at once, shown as it was kept, and taken by the next match.
TEST_F(LayoutTest, TheSettingsPanelChoosesTheHandForTheNextMatch) {
  ScriptedGame game;
  // Loads the menu anew and then reads the button's text. Used again after the click, it shows
  // what was kept in the store and not a label left over from the click.
  const char* const openSettings = "scene 0\nframe\nclick \"@Game Settings Button\"\nframe\n"
                                   "get \"@Left Handed Button Text.Label\"";
  EXPECT_EQ(game.run(std::string("store set int privacy 1\n") + openSettings), "Off\n");
  // The label and the store are read in one go: "On" proves that the panel shows the choice, and 1
  // that it was kept without leaving the panel.
  EXPECT_EQ(game.run("click \"@Left Handed Button\"\nframe\n"
                     "get \"@Left Handed Button Text.Label\"\nstore get int Settings.LeftHanded"),
            "On\n1\n");
  EXPECT_EQ(game.run(openSettings), "On\n");
  // The button's side is read from a match loaded after the choice was made.
  game.run("scene 1\nframe");
  const GameObject* const tower = named(game.world(), "Build Tower");
  ASSERT_NE(tower, nullptr);
  // The window's size is given outright, so the middle is 960 whatever screen the game has by
  // default.
  EXPECT_LT(elementWindowRect(*tower, {1920, 1080})->left, 960);
  game.run(openSettings);
  // The same button turns the choice off again, and the 0 in the store shows that this is kept as
  // well.
  EXPECT_EQ(game.run("click \"@Left Handed Button\"\nframe\n"
                     "get \"@Left Handed Button Text.Label\"\nstore get int Settings.LeftHanded"),
            "Off\n0\n");
}

// The interface a player always has, and the first match's tip over it for a while.
TEST_F(LayoutTest, TheBoardStaysTheMainThingAtTheStartOfAMatch) {
  for (const ScreenShape& shape : screenShapes()) {
    ScriptedGame returning;
    returning.setScreen(shape);
    // With three tips stored as done no tip lies over the board, so this is the interface a
    // returning player has.
    returning.run(std::string("store set int Settings.TipsDone 3\n") + kMatchStart);
    // At most a quarter of the window: on 1280 x 720 that is 230400 of 921600 pixels. Overlapping
    // elements count once.
    EXPECT_LE(interfaceCoverage(inspectScreen(returning.world(), fonts)), 0.25f) << shape.name;
    ScriptedGame first;
    first.setScreen(shape);
    first.run(kMatchStart);
    // The larger allowance below is there for the tip, so the tip must really be showing.
    ASSERT_EQ(first.run("get \"@Tip Build Tower.activeInHierarchy\""), "true\n");
    EXPECT_LE(interfaceCoverage(inspectScreen(first.world(), fonts)), 0.3f) << shape.name;
  }
}

// More kept matches than a page shows, one of each kind of row.
std::vector<ReplayEntry> fullShelf() {
  std::vector<ReplayEntry> entries;
  for (int i = 0; i < 7; ++i) {
    entries.push_back(ReplayEntry{"id" + std::to_string(i),
                                  "2024-05-0" + std::to_string(i + 1) + " 14:03",
                                  {123456, 31, 1235},
                                  i % 2 == 0,
                                  i != 3});
  }
  return entries;
}

TEST_F(LayoutTest, TheReplaysPanelIsReadableAndTappableOnEveryShape) {
  for (const ScreenShape& shape : screenShapes()) {
    // Declared before the game so that it is destroyed after it, as the world is lent a pointer to
    // it.
    ListedShelf shelf(fullShelf(), 98765);
    ScriptedGame game;
    // Lent before the menu's scene loads, so that the menu is built with the shelf in place.
    lendReplayShelf(game.world(), &shelf);
    game.setScreen(shape);
    game.run("store set int privacy 1\nscene 0\nframe");
    const std::vector<std::string> menu = problemsOf(game);
    EXPECT_TRUE(menu.empty()) << "the menu with today's best on " << shape.name << ":"
                              << joined(menu);
    game.run("click \"@Replays Button\"\nframe");
    // A row this far down shows that the page is well filled; a short list would test less than
    // the panel has to hold.
    ASSERT_EQ(game.run("get \"@Replay Row 5.activeInHierarchy\""), "true\n");
    const std::vector<std::string> panel = problemsOf(game);
    EXPECT_TRUE(panel.empty()) << "the replays panel on " << shape.name << ":" << joined(panel);
    for (const Translator& language : otherLanguages()) {
      ShownTexts texts(language);
      const std::vector<std::string> shown = problemsOf(game, &texts);
      EXPECT_TRUE(shown.empty()) << "the replays panel in " << language.code() << " on "
                                 << shape.name << ":" << joined(shown);
    }
    // Taken back while the shelf and the game both still live, so the world is not left with a
    // pointer to a shelf that is gone.
    lendReplayShelf(game.world(), nullptr);
  }
}

// Records as high as a keen player's, and every other achievement earned: the widest figures
// and every kind of row, on each page.
constexpr const char* kKeenRecords =
    "store set int privacy 1\n"
    "store set int Records.MatchesPlayed.0 123456\nstore set int Records.MatchesWon.0 12345\n"
    "store set int Records.BestWave.0 31\nstore set int Records.BestScore.0 1234567\n"
    "store set int Records.MatchesPlayed.2 98765\nstore set int Records.BestWave.2 29\n"
    "store set int Records.HighestTier 6\nstore set int Records.Merges 1234567\n"
    "store set int Records.EnemiesStopped 12345678\nstore set int Records.DailyRun 365\n"
    "store set int Records.LongestDailyRun 1000\nstore set int Records.LastDailyDay 19845\n"
    "store set int Achievement.FirstMerge 19845\nstore set int Achievement.Untouched 19845\n"
    "store set int Achievement.DailyWeek 19845\nstore set int Achievement.Stopped1000 19845\n"
    "store set int Achievement.BigEnergySale 19845\nstore set int Achievement.AllUpgrades 1\n"
    "scene 0\nframe\nclick \"@Records Button\"\nframe";

TEST_F(LayoutTest, TheRecordsPanelIsReadableAndTappableOnEveryPageAndShape) {
  for (const ScreenShape& shape : screenShapes()) {
    // An empty shelf, since this test is about the records and needs no kept matches.
    ListedShelf shelf({});
    ScriptedGame game;
    lendReplayShelf(game.world(), &shelf);
    game.setScreen(shape);
    game.run(kKeenRecords);
    ASSERT_EQ(game.run("get \"@Records Panel.activeInHierarchy\""), "true\n");
    EXPECT_TRUE(problemsOf(game).empty()) << "the menu's records button on " << shape.name;
    // The page is measured before the click, so the first round sees the page the panel opens on.
    // The click after the fifth round leads to a page that is not looked at.
    for (int page = 1; page <= 5; ++page) {
      const std::vector<std::string> problems = problemsOf(game);
      EXPECT_TRUE(problems.empty())
          << "the records' page " << page << " on " << shape.name << ":" << joined(problems);
      // Changing the language needs no new game, as the texts are translated while they are
      // measured.
      for (const Translator& language : otherLanguages()) {
        ShownTexts texts(language);
        const std::vector<std::string> shown = problemsOf(game, &texts);
        EXPECT_TRUE(shown.empty()) << "the records' page " << page << " in " << language.code()
                                   << " on " << shape.name << ":" << joined(shown);
      }
      game.run("click \"@Records Next\"\nframe");
    }
    lendReplayShelf(game.world(), nullptr);
  }
  EXPECT_EQ(warnings.str(), "");
}

// Every achievement's name fits its banner, over the match and in the menu, in every language.
TEST_F(LayoutTest, EveryAchievementsBannerIsReadableInEveryLanguage) {
  // The shape with the fewest points, 740 x 360, leaves a name the least room, so the other shapes
  // are spared here.
  const ScreenShape& smallest = screenShapes().front();
  for (const char* scene : {"1", "0"}) {
    for (std::size_t i = 0; i < kAchievementCount; ++i) {
      ScriptedGame game;
      game.setScreen(smallest);
      // Marks one achievement as not yet announced, and the menu loaded next puts up its banner.
      // The bit comes from bitOf, so the loop goes on fitting if the list grows.
      game.run("store set int privacy 1\nstore set int Settings.TipsDone 3\n"
               "store set int Records.Unannounced " +
               std::to_string(bitOf(achievementAt(i))) + "\nscene 0\nframe");
      // Compared as a std::string, because two character pointers would compare addresses and not
      // text.
      if (std::string(scene) == "1") {
        // The match's banner, shown as the match shows it.
        game.run("scene 1\nframe\nset \"@Achievement Banner Name.Label.text\" \"" +
                 std::string(achievementText(achievementAt(i)).name) +
                 "\"\nset \"@Achievement Banner.active\" true");
      }
      // Covers both ways here: the menu's banner came up by itself, the match's was switched on by
      // the lines above.
      ASSERT_EQ(game.run("get \"@Achievement Banner.activeInHierarchy\""), "true\n");
      for (const Translator& language : otherLanguages()) {
        ShownTexts texts(language);
        const std::vector<std::string> shown = problemsOf(game, &texts);
        EXPECT_TRUE(shown.empty()) << achievementText(achievementAt(i)).name << " in scene "
                                   << scene << " in " << language.code() << ":" << joined(shown);
      }
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

// The day draws any of the twists: each one, in every language, fits under the daily match's
// button, on the notice at a match's start and on the game-over panel.
TEST_F(LayoutTest, EveryDailyTwistFitsWhereverItIsNamed) {
  std::vector<Translator> languages = otherLanguages();
  // otherLanguages() leaves English out, so a Translator made without a language joins the list.
  languages.emplace_back();
  struct Place {
    const char* name;
    const char* lines;
    const char* label;
    // Tells which of a twist's texts the place shows: the level's caption when true, the twist's
    // own text when false.
    bool caption;
  };
  const Place places[] = {
      {"the main menu", "store set int privacy 1\nscene 0\nframe", "Daily Match Twist", false},
      {"a match start",
       "store set int privacy 1\nscene 1\nframe 0.1 2\nset \"@Level Notice.active\" true",
       "Level Notice Text", true},
      {"game over",
       "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.playerHP 0\nframe 0.1 2",
       "End Level", true},
  };
  for (const ScreenShape& shape : screenShapes()) {
    for (const Place& place : places) {
      // One game serves all the twists of a place. Their texts are written over each other in the
      // same label, which saves reaching the screen again for each one.
      ScriptedGame game;
      game.setScreen(shape);
      game.run(place.lines);
      for (const DailyTwist& twist : dailyTwists()) {
        const std::string& text = place.caption ? twist.level.caption : twist.text;
        // The day's own twist is overwritten, so the result does not depend on the date of the
        // run.
        game.run("set \"@" + std::string(place.label) + ".Label.text\" \"" + text + "\"\nframe");
        for (const Translator& language : languages) {
          ShownTexts texts(language);
          const std::vector<std::string> problems = problemsOf(game, &texts);
          EXPECT_TRUE(problems.empty()) << text << " on " << place.name << " in " << language.code()
                                        << " on " << shape.name << ":" << joined(problems);
        }
      }
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

// A phone turned to portrait and back, and a window dragged to another shape, mid-match.
TEST_F(LayoutTest, TheLayoutHoldsAfterTheScreenChangesShapeMidMatch) {
  struct Turn {
    const char* name;
    std::vector<ScreenShape> shapes;
  };
  const std::vector<Turn> turns = {
      {"a phone turned twice",
       {{"landscape", 2220, 1080, 3}, {"portrait", 1080, 2220, 3}, {"landscape", 2220, 1080, 3}}},
      {"a window dragged from 16:9 to 4:3", {{"16:9", 1920, 1080, 1}, {"4:3", 1440, 1080, 1}}},
  };
  for (const Turn& turn : turns) {
    ScriptedGame game;
    // The match starts in the first shape, and the loop below sets that shape once more before it
    // moves on, so some frames pass in it first.
    game.setScreen(turn.shapes.front());
    game.run(kMatchStart);
    for (const ScreenShape& shape : turn.shapes) {
      game.setScreen(shape);
      // The frames after each change let the game respond to the new shape before the next one
      // comes.
      game.run("frame 0.1 5");
    }
    // Measured in the last shape alone. The portrait in between need not keep the rules, but it
    // must leave nothing behind that breaks them once the phone is turned back.
    const std::vector<std::string> problems = problemsOf(game);
    EXPECT_TRUE(problems.empty()) << turn.name << ":" << joined(problems);
    // The pause panel opens after the changes, which tests a panel that was hidden while the
    // screen took its new shape.
    game.run("click \"@Pause Button\"\nframe");
    const std::vector<std::string> paused = problemsOf(game);
    EXPECT_TRUE(paused.empty()) << turn.name << ", paused:" << joined(paused);
  }
}

} // namespace
} // namespace mw::test
