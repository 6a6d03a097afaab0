/*
 * Plays the game through script lines and checks what a player would see and hear: bursts, tints,
 * texts, notices, tips, sounds and volumes. A test changes the world with a script, lets frames
 * run so the feedback can react, then builds a fresh draw list or reads a sound's play count. The
 * play counts keep growing through a match, so most tests take the count just before the action
 * and compare the difference. What must be in place when a scene starts, such as stored settings,
 * has to be written to the store before the scene line. Two parameterised suites run one test body
 * over tables of board changes and refused purchases. The last test leaves the scripts aside and
 * drives a beam's component directly in a bare headless world.
 */
#include "engine/audio.h"
#include "engine/render_components.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "fixture.h"
#include "game/feedback/beam_fade.h"
#include "game/feedback/enemy_feedback.h"
#include "game/feedback/hud_feedback.h"
#include "layout_fixture.h"
#include "render/draw_list.h"
#include "render/scene_renderer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace mw::test {
namespace {

// Compares exactly, alpha included, so a colour that has only faded a little already counts as
// different.
bool sameColor(const Color a, const Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The match as a player sees it right after it opened: what it draws and what it played.
class Match {
public:
  // The text in `before` is joined straight onto the first line here, so it has to end with a
  // newline. It runs ahead of the scene line, so the settings it stores are already there when the
  // match starts.
  explicit Match(const std::string& before = "") {
    game_.run(before + "store set int privacy 1\nscene 1\nframe 0.1 2");
  }

  std::string run(const std::string& lines) { return game_.run(lines); }

  // Draws the world as it stands and runs no frame itself, so a change made by a script shows only
  // after that script has run the frame that reacts to it. The entries refer to the list, so keep
  // the list alive while reading them.
  DrawList drawn() {
    DrawList list;
    const Screen& screen = game_.world().screen();
    SceneRenderer(SceneRenderer::Drawings::AsSprites)
        .build(game_.world(), {static_cast<float>(screen.width), static_cast<float>(screen.height)},
               list);
    return list;
  }

  // The count is a running total since the scene started. Output that doesn't begin with a number
  // makes std::stoi throw, which fails the test.
  int plays(const std::string& sound) {
    return std::stoi(run("get \"@" + sound + ".AudioSource.plays\""));
  }

  // The tints of the pictures of the sprite at resource path `sprite` that `list` draws.
  std::vector<Color> picturesOf(const DrawList& list, const std::string_view sprite) {
    // A path that loads no sprite gives an empty result, the same as a sprite that isn't drawn, so
    // spell the paths with care where a test expects none.
    const Sprite* const wanted = game_.world().resources().load<Sprite>(sprite);
    std::vector<Color> tints;
    for (const DrawList::Entry& e : list.entries()) {
      // Sprites are matched by their drawing, not by their object, so two objects showing the same
      // picture give two tints. Pictures with zero alpha are left out, as a player can't see them.
      if (e.kind == DrawList::Kind::Sprite && wanted != nullptr &&
          list.sprite(e).drawing == wanted->drawing() && list.sprite(e).tint.a > 0) {
        tints.push_back(list.sprite(e).tint);
      }
    }
    return tints;
  }

  // How wide each picture of the sprite at `sprite` is drawn.
  std::vector<float> widthsOf(const DrawList& list, const std::string_view sprite) {
    const Sprite* const wanted = game_.world().resources().load<Sprite>(sprite);
    std::vector<float> widths;
    for (const DrawList::Entry& e : list.entries()) {
      if (e.kind == DrawList::Kind::Sprite && wanted != nullptr &&
          list.sprite(e).drawing == wanted->drawing()) {
        // The length of the x axis is the drawn width even when the picture is turned: an axis of
        // (3, 4) gives 5. Unlike the tints above, fully transparent pictures count here too.
        widths.push_back(std::hypot(list.sprite(e).xAxis.x, list.sprite(e).xAxis.y));
      }
    }
    return widths;
  }

  // The whole text has to match, so "+3" doesn't find "+30". The runs come back in the order of
  // the list's entries, which lets a test tell a shadow from the text over it.
  static std::vector<TextRun> textsSaying(const DrawList& list, const std::string_view text) {
    std::vector<TextRun> found;
    for (const DrawList::Entry& e : list.entries()) {
      if (e.kind == DrawList::Kind::Text && list.text(e).text == text) {
        found.push_back(list.text(e));
      }
    }
    return found;
  }

  // A special enemy on the road in wave 5, which pays 3 gold a kill.
  void spawnEnemy() {
    run("set GameController.WaveIndex 5\ncall WaveSpawner.SpawnSuperEnemy1\nframe");
  }

private:
  ScriptedGame game_;
};

// The damage is far more than the enemy can take, and a single frame follows it, so a burst, gold
// text or sound that came a frame late would fail here.
TEST(FeedbackTest, AKillBurstsShowsItsGoldAndSoundsInTheFrameItHappens) {
  Match match;
  match.spawnEnemy();
  EXPECT_TRUE(match.picturesOf(match.drawn(), "Effects/Burst").empty());
  const int before = match.plays("Kill Sound");
  match.run("call #SuperEnemy1.EnemyController.TakeDmg 100000.0\nframe");
  const DrawList list = match.drawn();
  EXPECT_EQ(match.picturesOf(list, "Effects/Burst").size(), 1u);
  // The gold over its shadow.
  const std::vector<TextRun> gold = Match::textsSaying(list, "+3");
  // The shadow is a text run of its own with the same words, hence two. The gold comes after it in
  // the list, so back() is the one whose colour matters.
  ASSERT_EQ(gold.size(), 2u);
  EXPECT_TRUE(sameColor(gold.back().color, EnemyFeedback::kGoldColor));
  EXPECT_EQ(match.plays("Kill Sound"), before + 1);
  // Gone once their time is up.
  match.run("frame 0.1 10");
  // Ten frames of 0.1 make one second, by which both the burst and the text have to be gone.
  EXPECT_TRUE(match.picturesOf(match.drawn(), "Effects/Burst").empty());
  EXPECT_TRUE(Match::textsSaying(match.drawn(), "+3").empty());
}

TEST(FeedbackTest, AHitFlashesTheEnemyForAMomentUnlessThePlayerAskedForLessMotion) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    // The setting is stored before the scene loads, so the match starts with reduced motion
    // already on.
    Match match(reduced ? "store set int Settings.ReducedMotion 1\n" : "");
    match.spawnEnemy();
    const std::vector<Color> calm = match.picturesOf(match.drawn(), "Enemies/Super1");
    ASSERT_EQ(calm.size(), 1u);
    // One point of damage leaves the enemy standing, so its picture is still there to compare.
    match.run("call #SuperEnemy1.EnemyController.TakeDmg 1.0\nframe");
    const std::vector<Color> hit = match.picturesOf(match.drawn(), "Enemies/Super1");
    ASSERT_EQ(hit.size(), 1u);
    // One line covers both runs: with full motion the tint must differ from the calm one (false
    // equals false), with reduced motion it must stay the same (true equals true).
    EXPECT_EQ(sameColor(hit[0], calm[0]), reduced);
    match.run("frame 0.05 3");
    // Three frames of 0.05 make 0.15 seconds, the longest the flash may last. The calm tint has to
    // come back exactly, not nearly.
    EXPECT_TRUE(sameColor(match.picturesOf(match.drawn(), "Enemies/Super1")[0], calm[0]));
  }
}

// The counter is found by what it says, 29 after a hit of 1, so this test also depends on the hit
// points a match starts with.
TEST(FeedbackTest, AnEnemyThroughFlashesTheCounterBurstsAtTheBaseAndSounds) {
  Match match;
  const int before = match.plays("Base Hit Sound");
  match.run("call GameController.enemyDmgYou 1\nframe");
  const DrawList list = match.drawn();
  const std::vector<TextRun> counter = Match::textsSaying(list, "29");
  ASSERT_EQ(counter.size(), 1u);
  EXPECT_TRUE(sameColor(counter[0].color, HudFeedback::kHurtColor));
  EXPECT_EQ(match.picturesOf(list, "Effects/Burst").size(), 1u);
  EXPECT_EQ(match.plays("Base Hit Sound"), before + 1);
  match.run("frame 0.1 8");
  // After 0.8 seconds the counter must still say 29 but no longer in the hurt colour; only the
  // flash is temporary.
  EXPECT_FALSE(
      sameColor(Match::textsSaying(match.drawn(), "29")[0].color, HudFeedback::kHurtColor));
}

// The steps of the merging script: four towers, of which cells 0 and 3 are alike.
constexpr const char* kFourTowers = "set GameController.GoldCoins 100000\n"
                                    "call GameController.SetTower1\nframe\ntap #TowerCell[0]\n"
                                    "call GameController.SetTower1\nframe\ntap #TowerCell[1]\n"
                                    "call GameController.SetTower1\nframe\ntap #TowerCell[2]\n"
                                    "call GameController.SetTower1\nframe\ntap #TowerCell[3]\n"
                                    "frame 0.1 5";

// Follows a merge from the tap that offers the button to the tower it leaves, then places an
// ordinary tower to show that placing shares the burst but neither of the merge's sounds.
TEST(FeedbackTest, AMergeBurstsWithItsSoundAndPlacingPuffs) {
  Match match;
  match.run(kFourTowers);
  const int before = match.plays("Merge Sound");
  // Tapping a cell selects its tower, and the button shows because cell 3 holds a tower like it.
  // If the two stopped being alike, the test would stop here instead of failing later for unclear
  // reasons.
  ASSERT_EQ(match.run("tap #TowerCell[0]\nget \"@Merge Button.activeInHierarchy\""), "true\n");
  match.run("click \"@Merge Button\"\nframe");
  // Two cells change in a merge, yet just one burst is drawn: the cell that is emptied gets none.
  EXPECT_EQ(match.picturesOf(match.drawn(), "Effects/Burst").size(), 1u);
  EXPECT_EQ(match.plays("Merge Sound"), before + 1);
  // One of the second tier's five.
  const std::string tag = match.run("get #TowerCell[0].TileMapController.Slot.tag");
  // The tag is "Tower" followed by a number, so the digits start at position 5. Checking the
  // prefix first keeps std::stoi from being given something else.
  ASSERT_EQ(tag.rfind("Tower", 0), 0u) << tag;
  EXPECT_GE(std::stoi(tag.substr(5)), 6) << tag;
  EXPECT_LE(std::stoi(tag.substr(5)), 10) << tag;
  // With its chime a whole tone up, for the second tier.
  EXPECT_EQ(match.plays("Merge Chime"), 1);
  // A whole tone is two semitones, and 2 to the power 2/12 is 1.122462 to the digits the script
  // prints.
  EXPECT_EQ(match.run("get \"@Merge Chime.AudioSource.pitch\""), "1.122462\n");

  // The half second lets the merge's burst end first, so the one counted afterwards can only be
  // the placement's. Cell 8 is outside the four cells filled at the start, so nothing is replaced
  // there.
  match.run("frame 0.1 5\ncall GameController.SetTower1\nframe\ntap #TowerCell[8]\nframe");
  EXPECT_EQ(match.picturesOf(match.drawn(), "Effects/Burst").size(), 1u) << "the placement";
  EXPECT_EQ(match.plays("Merge Sound"), before + 1);
  EXPECT_EQ(match.plays("Merge Chime"), 1);
}

// The board's feedback looks at a cell again only when something may have changed on it;
// whatever changed it, it shows what a look at every cell every frame would.
struct BoardChange {
  // Names the case in the message when an expectation fails.
  const char* what;
  // Script lines run on a board that already has the four towers. They need no newline at the end,
  // as the test adds one together with a last frame.
  const char* lines;
  // Bursts drawn right after that last frame, not the number set off over the whole script.
  std::size_t bursts;
  // How many more times the merge sound has played than before the lines ran.
  int mergeSounds;
};

class BoardChangeTest : public ::testing::TestWithParam<BoardChange> {};

TEST_P(BoardChangeTest, TheBoardShowsWhatChangedOnItWhateverChangedIt) {
  const BoardChange& c = GetParam();
  Match match;
  match.run(kFourTowers);
  // Counted after the four towers stand, so whatever building them played is not charged to the
  // change under test.
  const int before = match.plays("Merge Sound");
  // The extra frame gives the board's feedback a chance to notice changes made by the script's
  // last line.
  match.run(std::string(c.lines) + "\nframe");
  EXPECT_EQ(match.picturesOf(match.drawn(), "Effects/Burst").size(), c.bursts) << c.what;
  EXPECT_EQ(match.plays("Merge Sound"), before + c.mergeSounds) << c.what;
}

// The expected numbers follow one rule: an empty cell that gets a tower bursts silently (1, 0), a
// cell whose tower gives way to another bursts with the merge sound (1, 1), and a cell that loses
// its tower shows nothing (0, 0). In the last case cell 8 gains a tower while cell 1 loses one, so
// the total is still one burst.
INSTANTIATE_TEST_SUITE_P(
    Changes, BoardChangeTest,
    ::testing::Values(
        BoardChange{"nothing", "frame", 0, 0},
        BoardChange{"a tower placed", "call GameController.SetTower1\nframe\ntap #TowerCell[8]", 1,
                    0},
        // No object made or gone: only the slot names another.
        BoardChange{"a script points an empty cell at a standing tower",
                    "set #TowerCell[8].TileMapController.Slot #TowerCell[1].TileMapController.Slot",
                    1, 0},
        BoardChange{"a script puts one standing tower in the place of another",
                    "set #TowerCell[0].TileMapController.Slot #TowerCell[1].TileMapController.Slot",
                    1, 1},
        BoardChange{"a script empties a cell", "set #TowerCell[0].TileMapController.Slot none", 0,
                    0},
        // The tower gone for good, its cell is empty without its slot changing.
        BoardChange{"a tower sold, then another placed on its cell",
                    "tap #TowerCell[2]\nclick \"@Sell Button\"\nframe 0.1 5\n"
                    "call GameController.SetTower1\nframe\ntap #TowerCell[2]",
                    1, 0},
        BoardChange{"a tower destroyed in the frame another is placed",
                    "call GameController.SetTower1\nframe\ntap #TowerCell[8]\n"
                    "call #TowerCell[1].TileMapController._destroy",
                    1, 0}));

// The sound plays twice on the way in: once by the time the wave index reaches 1 and once more by
// the time the banner is up.
TEST(FeedbackTest, AWaveStartsWithItsBannerGrowingInAndItsSound) {
  Match match;
  const int before = match.plays("Wave Sound");
  match.run("until GameController.WaveIndex == 1");
  EXPECT_EQ(match.plays("Wave Sound"), before + 1);
  match.run("until \"@Round Pop-up.active\" == true");
  // Measured as soon as the banner becomes active, with no further frame, to catch it at the start
  // of its movement.
  const std::vector<float> popping = match.widthsOf(match.drawn(), "UI/Popup");
  ASSERT_EQ(popping.size(), 1u);
  EXPECT_EQ(match.plays("Wave Sound"), before + 2);
  match.run("frame 0.1 5");
  const std::vector<float> settled = match.widthsOf(match.drawn(), "UI/Popup");
  ASSERT_EQ(settled.size(), 1u);
  // The banner is drawn more than a fifth wider at first than half a second later, so it comes in
  // oversized and shrinks to its resting width.
  EXPECT_GT(popping[0], settled[0] * 1.2f);
}

// One button that can't go through, the state that makes it refuse and the words it must then
// show. The reason is compared with the whole text drawn, so it has to match the game's wording
// exactly.
struct RefusalCase {
  const char* button;
  const char* setup;
  const char* reason;
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// The setup runs before the count is taken, so only the click can account for the one extra buzz.
// Exactly one text is expected, as the notice, unlike the gold of a kill, has no shadow run.
TEST_P(RefusalTest, APressThatBuysNothingSaysWhyAndBuzzes) {
  const RefusalCase& c = GetParam();
  Match match;
  match.run(c.setup);
  const int before = match.plays("Refused Sound");
  match.run("click \"@" + std::string(c.button) + "\"\nframe");
  EXPECT_EQ(Match::textsSaying(match.drawn(), c.reason).size(), 1u);
  EXPECT_EQ(match.plays("Refused Sound"), before + 1);
  // Twenty frames of 0.1 give the notice two seconds to leave.
  match.run("frame 0.1 20");
  EXPECT_TRUE(Match::textsSaying(match.drawn(), c.reason).empty()) << "the notice goes";
}

// Each setup leaves the player short of what the button needs, as 49 gold does for "Buy Button
// 50". Selling energy is refused for having nothing to sell, not for its price, so its reason
// differs.
INSTANTIATE_TEST_SUITE_P(
    EveryPurchase, RefusalTest,
    ::testing::Values(
        RefusalCase{"Build Tower", "set GameController.GoldCoins 169", "Not enough gold"},
        RefusalCase{"Build Big Tower", "set GameController.GoldCoins 1549", "Not enough gold"},
        RefusalCase{"Build Generator", "set GameController.ManaCoins 99", "Not enough mana"},
        RefusalCase{"Sell Energy", "set GameController.EnergyCoins 0\nframe", "No energy to sell"},
        RefusalCase{"Buy Button 50", "set GameController.GoldCoins 49", "Not enough gold"}));

TEST(FeedbackTest, APurchaseThatGoesThroughSaysNothing) {
  Match match;
  match.run("set GameController.GoldCoins 100\nset GameController.EnergyCoins 5\nframe");
  const int refused = match.plays("Refused Sound");
  const int coins = match.plays("Coins Sound");
  // Both clicks come before the frame, yet the coins sound may play just once: the sale plays it
  // and the purchase does not.
  match.run("click \"@Buy Button 25\"\nclick \"@Sell Energy\"\nframe");
  EXPECT_EQ(match.plays("Refused Sound"), refused);
  EXPECT_EQ(match.plays("Coins Sound"), coins + 1) << "the energy sold";
  EXPECT_EQ(match.run("get \"@Refusal Notice.activeInHierarchy\""), "false\n");
}

// Works on the menu scene, so it runs a game of its own instead of a Match. The 150 gems are too
// few for pack 2 but enough for pack 1, which leaves 50.
TEST(FeedbackTest, TheShopSaysWhenGemsAreShortButNotForAPackAlreadyBought) {
  ScriptedGame menu;
  menu.run("store set int privacy 1\nstore set int Gems 150\nscene 0\nframe\n"
           "click \"@Shop Button\"\nframe");
  // Runs a script line at each call, so it reads the count as it is at that moment.
  const auto refusedPlays = [&menu] {
    return std::stoi(menu.run("get \"@Refused Sound.AudioSource.plays\""));
  };
  const auto noticeShown = [&menu] {
    return menu.run("get \"@Refusal Notice.activeInHierarchy\"") == "true\n";
  };
  menu.run("click \"@Upgrade Pack 2\"\nframe");
  EXPECT_TRUE(noticeShown());
  EXPECT_EQ(menu.run("get \"@Refusal Notice Text.Label\""), "Not enough gems\n");
  EXPECT_EQ(refusedPlays(), 1);
  // The two seconds let the notice for pack 2 go, so the next check can't mistake it for one about
  // pack 1.
  menu.run("frame 0.1 20\nclick \"@Upgrade Pack 1\"\nframe");
  EXPECT_FALSE(noticeShown()) << "pack 1 costs 100: sold";
  menu.run("click \"@Upgrade Pack 1\"\nframe");
  EXPECT_FALSE(noticeShown()) << "already bought, though 50 gems are short of it";
  // Still the single buzz from pack 2: neither buying pack 1 nor pressing it again added one.
  EXPECT_EQ(refusedPlays(), 1);
}

TEST(FeedbackTest, AGeneratorAboutToWearOutShowsItsSign) {
  Match match;
  match.run("set GameController.ManaCoins 1000\ncall GameController.SetGenerator\nframe\n"
            "tap #TowerCell[4]\nframe");
  // A new generator must show no sign, which proves that the one seen below comes from the lowered
  // hit points.
  EXPECT_TRUE(match.picturesOf(match.drawn(), "Effects/WearSign").empty());
  match.run("set #Generator.Generator._hp 1\nframe");
  EXPECT_EQ(match.picturesOf(match.drawn(), "Effects/WearSign").size(), 1u);
}

TEST(FeedbackTest, TheEndOfTheMatchSounds) {
  Match match;
  // Three frames run with the player's hit points at 0, so a sound played on every frame of the
  // ended match would be counted three times.
  const int before = match.plays("Game Over Sound");
  match.run("set GameController.playerHP 0\nframe 0.1 3");
  ASSERT_EQ(match.run("get GameController.EndPopUp.active"), "true\n");
  EXPECT_EQ(match.plays("Game Over Sound"), before + 1);
}

// --- Music and the player's volumes -------------------------------------------------------

TEST(MusicTest, EachSceneLoopsTheLayersOfItsOwnTrackUnderTheMusicVolume) {
  // Scene 0 is the menu and scene 1 the match; each gets a fresh game, so the counts start from
  // nothing.
  for (const auto& [scene, track] : {std::pair{"0", "menu"}, std::pair{"1", "match"}}) {
    ScriptedGame game;
    game.run(std::string("store set int privacy 1\nscene ") + scene + "\nframe");
    const std::vector<std::pair<std::string, std::string>> layers = {
        {"@Music", "bed"}, {"@Music Pulse", "pulse"}, {"@Music Drive", "drive"}};
    for (const auto& [object, layer] : layers) {
      const auto get = [&](const std::string& field) {
        return game.run("get \"" + object + ".AudioSource." + field + "\"");
      };
      // The clip's path is put together from track and layer, for example "Sounds/music_menu/bed".
      EXPECT_EQ(get("clip"), "Sounds/music_" + std::string(track) + "/" + layer + "\n");
      EXPECT_EQ(get("loop"), "true\n");
      // One play per layer: a loop that was started again would show 2.
      EXPECT_EQ(get("plays"), "1\n");
      EXPECT_EQ(get("group"), "Master/Music\n");
      EXPECT_EQ(get("priority"), "0\n");
    }
  }
}

float groupVolume(World& world, const std::string_view name) {
  const AudioMixer* const mixer = world.resources().load<AudioMixer>("Sounds/AudioMixer");
  for (const AudioMixerGroup* const group : mixer->findMatchingGroups(name)) {
    // The search may return groups other than the one asked for, so the name is compared exactly
    // here.
    if (group->name() == name) {
      return group->volume();
    }
  }
  ADD_FAILURE() << "no group " << name;
  // No volume a test expects is negative, so the comparison in the caller fails as well.
  return -1;
}

TEST(MusicTest, TheStoredVolumesAndSoundSwitchReachTheMixerAtStartAndWhenChanged) {
  ScriptedGame game;
  game.run("store set int privacy 1\nstore set int Settings.MusicQuieter 4\n"
           "store set int Settings.EffectsQuieter 10\nscene 0\nframe");
  World& world = game.world();
  // Each stored step takes a tenth off: 4 steps leave 0.6 of the music, and 10 steps leave nothing
  // of the effects groups.
  EXPECT_FLOAT_EQ(groupVolume(world, "Master/Music"), 0.6f);
  EXPECT_FLOAT_EQ(groupVolume(world, "Master/UI"), 0);
  EXPECT_FLOAT_EQ(groupVolume(world, "Master/Shoots"), 0);
  EXPECT_FLOAT_EQ(groupVolume(world, "Master"), 1);
  game.run("call SettingsPanel.ToggleSound\ncall SettingsPanel.EffectsLouder");
  // The sound switch silences the master group alone. The groups below keep their own volumes, so
  // one step louder brings the interface from 0 to 0.1 even while the master is at 0.
  EXPECT_FLOAT_EQ(groupVolume(world, "Master"), 0);
  EXPECT_FLOAT_EQ(groupVolume(world, "Master/UI"), 0.1f);
}

// --- The first match's tips -------------------------------------------------------------------

std::string tipsShown(Match& match) {
  // Joins the names of the visible tips in a fixed order, so one comparison proves both that the
  // right tip shows and that no other does. An empty string means none.
  std::string shown;
  for (const char* tip : {"Tip Build Tower", "Tip Merge", "Tip Sell Energy"}) {
    if (match.run("get \"@" + std::string(tip) + ".activeInHierarchy\"") == "true\n") {
      shown += shown.empty() ? tip : std::string(", ") + tip;
    }
  }
  return shown;
}

TEST(FirstMatchTipsTest, EachTipGoesWhenThePlayerDoesWhatItSaysOrTouchesIt) {
  Match match;
  EXPECT_EQ(tipsShown(match), "Tip Build Tower");
  // Choosing a tower hides the first tip, but it is the tap on a cell that brings up the next one.
  match.run("set GameController.GoldCoins 1000\ncall GameController.SetTower1\nframe");
  EXPECT_EQ(tipsShown(match), "") << "placing a tower hides it";
  match.run("tap #TowerCell[0]\nframe");
  EXPECT_EQ(tipsShown(match), "Tip Merge");
  EXPECT_EQ(match.run("store get int Settings.TipsDone"), "1\n");
  match.run("click \"@Tip Merge\"\nframe");
  EXPECT_EQ(tipsShown(match), "") << "no generator to buy yet: the tip about them waits";
  // The generator's price is in reach at 100 mana (the refusal cases above show 99 falling short),
  // and that brings the third tip up.
  match.run("set GameController.ManaCoins 100\nframe");
  EXPECT_EQ(tipsShown(match), "Tip Sell Energy");
  match.run("set GameController.EnergyCoins 5\nframe\nclick \"@Sell Energy\"\nframe");
  EXPECT_EQ(tipsShown(match), "");
  // The stored value has gone from 1 to 3; the next test stores 3 beforehand to stand for a player
  // who has finished them all.
  EXPECT_EQ(match.run("store get int Settings.TipsDone"), "3\n");
}

TEST(FirstMatchTipsTest, APlayerWhoHasDoneThemAllSeesNone) {
  Match match("store set int Settings.TipsDone 3\n");
  EXPECT_EQ(tipsShown(match), "");
  match.run("frame 0.1 30");
  EXPECT_EQ(tipsShown(match), "");
}

// Whatever the tips show, the match underneath plays out the same.
TEST(FirstMatchTipsTest, TheMatchRunsTheSameWithTipsAsWithout) {
  // Plays 900 frames of 0.1, ninety seconds, after the merge. The results are printed in a fixed
  // order that the parsing below relies on.
  const std::string play = std::string(kFourTowers) +
                           "\ntap #TowerCell[0]\nclick \"@Merge Button\"\nframe 0.1 900\n"
                           "get GameController.GoldCoins\nget GameController._score\n"
                           "get GameController.playerHP\nget GameController.totalMobsKilled\n"
                           "count #Enemy\nget WaveSpawner.enemyList";
  Match withTips;
  Match without("store set int Settings.TipsDone 3\n");
  const std::string seen = withTips.run(play);
  // Compares everything the script printed, including the list of enemies, not just the four
  // values parsed below.
  EXPECT_EQ(seen, without.run(play));
  std::istringstream lines(seen);
  std::string gold, score, hitPoints, kills;
  lines >> gold >> score >> hitPoints >> kills;
  // Two matches in which nothing happened would also be equal, so at least one kill is required
  // for the comparison to mean something.
  EXPECT_GT(std::stoi(kills), 0) << "the towers fought: " << seen;
}

// A beam keeps its points, as the tower left them, and only its look fades.
TEST(BeamFadeTest, ABeamShowsAfterEachShotThenFadesAway) {
  HeadlessFixture fx;
  const ObjectRef tower = fx.world().create("laser");
  auto& beam = tower->addComponent<LineRenderer>();
  // The alpha of 200 is the full look the beam has to return to after each shot; it is below 255
  // so that a reset to fully opaque would be noticed.
  beam.color = {255, 60, 60, 200};
  tower->addComponent<BeamFade>();
  fx.frames(1);
  EXPECT_EQ(beam.color.a, 0) << "no shot yet";
  // Setting the points is all that marks a shot here; nothing else is told to the fading
  // component.
  beam.setPosition(0, {1, 2, 0});
  beam.setPosition(1, {4, 6, 0});
  fx.frames(1);
  EXPECT_EQ(beam.color.a, 200);
  // Thirty frames of a sixtieth of a second are half a second, enough for the beam to vanish.
  fx.frames(30);
  EXPECT_EQ(beam.color.a, 0);
  EXPECT_EQ(beam.end, (Vec3{4, 6, 0}));
  // Moving only one end counts as a new shot and brings back the full alpha at once.
  beam.setPosition(1, {5, 6, 0});
  fx.frames(1);
  EXPECT_EQ(beam.color.a, 200) << "the next shot shows again";
}

} // namespace
} // namespace mw::test
