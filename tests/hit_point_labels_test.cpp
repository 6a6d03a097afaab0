#include "engine/game_object.h"
#include "engine/number_format.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/enemies/enemy_controller.h"
#include "game/feedback/hit_point_labels.h"
#include "layout_fixture.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace mw::test {
namespace {

std::vector<const EnemyController*> walkers(const World& world) {
  std::vector<const EnemyController*> found;
  for (const ObjectRef& enemy : world.findAllWithTag("Enemy")) {
    found.push_back(enemy->getComponent<EnemyController>());
  }
  return found;
}

// Four enemies of the first wave brought to one spot of the road, as a bought special enemy
// walks with a wave's or a crowd stands at a bend: their numbers do not run into each other,
// each still says its enemy's hit points, and once they walk apart every one shows where it was.
TEST(HitPointLabelsTest, BunchedEnemiesShowTheirNumbersApartOrBehindTheFrontOne) {
  std::ostringstream warnings;
  TtfFonts fonts(kDefaultFontPath, warnings);
  ScriptedGame game;
  game.setScreen(screenShapes().front());
  game.run("store set int privacy 1\nscene 1\nuntil GameController.WaveIndex == 1\n"
           "frame 0.016666668 300");
  ASSERT_EQ(game.run("count #Enemy"), "4\n");
  std::vector<Vec3> homes;
  for (const EnemyController* walker : walkers(game.world())) {
    homes.push_back(walker->hpTextBar->gameObject().transform().localPosition());
  }
  for (int i = 0; i < 4; ++i) {
    game.run("set #Enemy[" + std::to_string(i) + "].position \"-8.5 5 0\"");
  }
  game.run("frame");

  std::string runInto;
  for (const std::string& problem : layoutProblems(inspectScreen(game.world(), fonts))) {
    runInto += problem.find("runs into") != std::string::npos ? "\n  " + problem : "";
  }
  EXPECT_EQ(runInto, "");
  int showing = 0;
  for (const EnemyController* walker : walkers(game.world())) {
    const Label& label = *walker->hpTextBar.get();
    EXPECT_EQ(label.text, displayRound(walker->hitPoints())) << "the number stays its enemy's";
    showing += label.color.a > 0 ? 1 : 0;
  }
  EXPECT_EQ(showing, 1 + HitPointLabels::kMostLinesUp) << "one at its place, two lines above";
  EXPECT_GT(walkers(game.world()).front()->hpTextBar->color.a, 0) << "the front one shows";

  for (int i = 0; i < 4; ++i) {
    game.run("set #Enemy[" + std::to_string(i) + "].position \"-8.5 " + std::to_string(7 - 2 * i) +
             " 0\"");
  }
  game.run("frame");
  const std::vector<const EnemyController*> apart = walkers(game.world());
  for (std::size_t i = 0; i < apart.size(); ++i) {
    const GameObject& label = apart[i]->hpTextBar->gameObject();
    EXPECT_GT(apart[i]->hpTextBar->color.a, 0) << "apart, every number shows";
    EXPECT_EQ(label.transform().localPosition(), homes[i]) << "back where its enemy had it";
  }
  EXPECT_EQ(warnings.str(), "");
}

// The same four at heights a fraction of a line apart, at one spot and along a row, where a
// number meets others above and below it that stand nearer or further than its own height.
TEST(HitPointLabelsTest, NumbersAFractionOfALineApartDoNotRunIntoEachOther) {
  std::ostringstream warnings;
  TtfFonts fonts(kDefaultFontPath, warnings);
  ScriptedGame game;
  game.setScreen(screenShapes().front());
  game.run("store set int privacy 1\nscene 1\nuntil GameController.WaveIndex == 1\n"
           "frame 0.016666668 300");
  ASSERT_EQ(game.run("count #Enemy"), "4\n");
  struct Arrangement {
    const char* name;
    float across;
    float up;
  };
  for (const Arrangement& a : {Arrangement{"stacked", 0, 0.3f}, Arrangement{"stepping", 0.4f, 0.5f},
                               Arrangement{"falling", 0.2f, -0.7f}}) {
    for (int i = 0; i < 4; ++i) {
      game.run("set #Enemy[" + std::to_string(i) + "].position \"" +
               std::to_string(-8.5f + a.across * static_cast<float>(i)) + " " +
               std::to_string(4 + a.up * static_cast<float>(i)) + " 0\"");
    }
    game.run("frame");
    std::string runInto;
    for (const std::string& problem : layoutProblems(inspectScreen(game.world(), fonts))) {
      runInto += problem.find("runs into") != std::string::npos ? "\n  " + problem : "";
    }
    EXPECT_EQ(runInto, "") << a.name;
    EXPECT_GT(walkers(game.world()).front()->hpTextBar->color.a, 0) << a.name;
  }
  EXPECT_EQ(warnings.str(), "");
}

} // namespace
} // namespace mw::test
