#include "engine/camera.h"
#include "engine/world.h"
#include "game/balance/daily_twists.h"
#include "layout_fixture.h"
#include "listed_shelf.h"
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

constexpr const char* kMatchStart = "store set int privacy 1\nscene 1\nframe 0.1 2";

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
     "store set int Settings.TipsDone 2\nstore set int privacy 1\nscene 1\nframe 0.1 2",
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
    {"game over on Expert, with its bonus",
     "store set int privacy 1\nstore set int Settings.Difficulty 2\nscene 1\nframe 0.1 2\n"
     "set GameController._score 123456\nset GameController.playerHP 0\nframe 0.1 2",
     "@End Level Bonus"},
    {"a match start on Hard",
     "store set int privacy 1\nstore set int Settings.Difficulty 1\nscene 1\nframe 0.1 2",
     "@Level Notice"},
};

class LayoutTest : public ::testing::Test {
protected:
  std::vector<std::string> problemsOf(ScriptedGame& game, ShownTexts* texts = nullptr) {
    return layoutProblems(inspectScreen(game.world(), fonts, texts));
  }

  // The pseudo-language first: what fits its longer texts fits the real languages' too.
  static std::vector<Translator> otherLanguages() {
    std::vector<Translator> languages{Translator::pseudo()};
    for (const Language* language : shippedLanguages()) {
      if (language != &englishTexts()) {
        languages.emplace_back(*language);
      }
    }
    return languages;
  }

  static std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
      out += "\n  " + line;
    }
    return out;
  }

  std::ostringstream warnings;
  TtfFonts fonts{kDefaultFontPath, warnings};
};

TEST_F(LayoutTest, EveryScreenIsReadableAndTappableAndNothingCollidesOnEveryShape) {
  for (const ScreenShape& shape : screenShapes()) {
    for (const ScreenState& state : kStates) {
      ScriptedGame game;
      game.setScreen(shape);
      game.run(state.lines);
      ASSERT_EQ(game.run("get \"" + std::string(state.shows) + ".activeInHierarchy\""), "true\n")
          << state.name << " does not show " << state.shows;
      const std::vector<std::string> problems = problemsOf(game);
      EXPECT_TRUE(problems.empty())
          << state.name << " on " << shape.name << ":" << joined(problems);
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(LayoutTest, EveryScreenHoldsInThePseudoLanguageAndEveryShippedLanguage) {
  for (const Translator& language : otherLanguages()) {
    ShownTexts texts(language);
    for (const ScreenShape& shape : screenShapes()) {
      for (const ScreenState& state : kStates) {
        ScriptedGame game;
        game.setScreen(shape);
        game.run(state.lines);
        const std::vector<std::string> problems = problemsOf(game, &texts);
        EXPECT_TRUE(problems.empty()) << state.name << " in " << language.code() << " on "
                                      << shape.name << ":" << joined(problems);
      }
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

// The interface a player always has, and the first match's tip over it for a while.
TEST_F(LayoutTest, TheBoardStaysTheMainThingAtTheStartOfAMatch) {
  for (const ScreenShape& shape : screenShapes()) {
    ScriptedGame returning;
    returning.setScreen(shape);
    returning.run(std::string("store set int Settings.TipsDone 3\n") + kMatchStart);
    EXPECT_LE(interfaceCoverage(inspectScreen(returning.world(), fonts)), 0.25f) << shape.name;
    ScriptedGame first;
    first.setScreen(shape);
    first.run(kMatchStart);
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
    ListedShelf shelf(fullShelf(), 98765);
    ScriptedGame game;
    lendReplayShelf(game.world(), &shelf);
    game.setScreen(shape);
    game.run("store set int privacy 1\nscene 0\nframe");
    const std::vector<std::string> menu = problemsOf(game);
    EXPECT_TRUE(menu.empty()) << "the menu with today's best on " << shape.name << ":"
                              << joined(menu);
    game.run("click \"@Replays Button\"\nframe");
    ASSERT_EQ(game.run("get \"@Replay Row 5.activeInHierarchy\""), "true\n");
    const std::vector<std::string> panel = problemsOf(game);
    EXPECT_TRUE(panel.empty()) << "the replays panel on " << shape.name << ":" << joined(panel);
    for (const Translator& language : otherLanguages()) {
      ShownTexts texts(language);
      const std::vector<std::string> shown = problemsOf(game, &texts);
      EXPECT_TRUE(shown.empty()) << "the replays panel in " << language.code() << " on "
                                 << shape.name << ":" << joined(shown);
    }
    lendReplayShelf(game.world(), nullptr);
  }
}

// The day draws any of the twists: each one, in every language, fits under the daily match's
// button, on the notice at a match's start and on the game-over panel.
TEST_F(LayoutTest, EveryDailyTwistFitsWhereverItIsNamed) {
  std::vector<Translator> languages = otherLanguages();
  languages.emplace_back();
  struct Place {
    const char* name;
    const char* lines;
    const char* label;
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
      ScriptedGame game;
      game.setScreen(shape);
      game.run(place.lines);
      for (const DailyTwist& twist : dailyTwists()) {
        const std::string& text = place.caption ? twist.level.caption : twist.text;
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
    game.setScreen(turn.shapes.front());
    game.run(kMatchStart);
    for (const ScreenShape& shape : turn.shapes) {
      game.setScreen(shape);
      game.run("frame 0.1 5");
    }
    const std::vector<std::string> problems = problemsOf(game);
    EXPECT_TRUE(problems.empty()) << turn.name << ":" << joined(problems);
    game.run("click \"@Pause Button\"\nframe");
    const std::vector<std::string> paused = problemsOf(game);
    EXPECT_TRUE(paused.empty()) << turn.name << ", paused:" << joined(paused);
  }
}

} // namespace
} // namespace mw::test
