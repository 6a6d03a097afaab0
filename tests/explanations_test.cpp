/*
 * Runs scripted matches and menus and checks the texts, cards, icons and buttons that tell a
 * player what things mean. The tests send text commands to a ScriptedGame, step frames so that a
 * change reaches the interface, then read the result either as text from a get command or as
 * rectangles measured in the live World. Tests on the board and its panels mostly go through
 * PlayedMatch, which starts a match with its settings already stored; those that need another
 * scene, screen or stored value drive a ScriptedGame directly. Objects are looked up by name, so
 * the names here must match those in the scenes.
 */
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/number_format.h"
#include "engine/render_components.h"
#include "engine/sprite.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/board/tile_map_controller.h"
#include "game/towers/tower_display.h"
#include "layout_fixture.h"
#include "render/canvas_layout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// Window pixels: the label's 740 by 360 times 3 gives 2220 by 1080.
constexpr ScreenShape kPhone{"phone 740x360 at 3", 2220, 1080, 3};

// Returns the first live object with exactly this name, so a second one sharing it is never seen.
// Null when there is none, which callers must check before they use the result.
GameObject* named(const World& world, const std::string_view name) {
  for (GameObject* o : world.liveObjects()) {
    if (o->name() == name) {
      return o;
    }
  }
  return nullptr;
}

// Serves both as the point to touch and as the line on which two elements are compared: a left of
// 100 and a width of 40 give x 120.
Vec2 centre(const WindowRect& r) {
  return {r.left + r.width / 2, r.top + r.height / 2};
}

// A match on a phone, the pointer reaching the interface as a finger does in the window.
class PlayedMatch {
public:
  // The screen and the stored settings come before the scene command, so that the match starts
  // with them in place. The text in before runs ahead of these settings and cannot override them;
  // unless empty it must end with a line break, since the next command is joined straight onto it.
  explicit PlayedMatch(const std::string& before = "") {
    game_.setScreen(kPhone);
    game_.run(before + "store set int privacy 1\nstore set int Settings.TipsDone 3\n"
                       "ui-router on\nscene 1\nframe 0.1 2");
  }

  std::string run(const std::string& lines) { return game_.run(lines); }
  // Drops the one line break that ends a reply, so that answers compare with bare strings such as
  // "true". Tests that call a ScriptedGame directly compare with "true\n" instead.
  std::string get(const std::string& path) {
    std::string said = run("get " + path);
    if (!said.empty() && said.back() == '\n') {
      said.pop_back();
    }
    return said;
  }
  World& world() { return game_.world(); }
  // Taken from kPhone rather than asked of the game, so it holds only while the constructor sets
  // that same screen.
  Vec2 window() const {
    return {static_cast<float>(kPhone.width), static_cast<float>(kPhone.height)};
  }

  // A missing object or rectangle is recorded as a failure but does not stop the test: the caller
  // goes on with a default WindowRect, so later failures in the same test may only follow from the
  // first one.
  WindowRect rectOf(const std::string_view name) {
    const GameObject* const object = named(world(), name);
    EXPECT_NE(object, nullptr) << name;
    const std::optional<WindowRect> rect =
        object != nullptr ? elementWindowRect(*object, window()) : std::nullopt;
    EXPECT_TRUE(rect.has_value()) << name;
    return rect.value_or(WindowRect{});
  }
  // Goes from the world through the main camera to screen coordinates, and from there to the
  // window coordinates in which rectOf answers and touch is given its point. The depth is dropped
  // on the way.
  Vec2 windowPointOf(const Vec3 worldPoint) {
    const Vec3 screen = world().mainCamera()->worldToScreen(worldPoint);
    return world().screen().toWindow({screen.x, screen.y});
  }

  // A finger's tap: down in one frame, up in the next.
  void touch(const Vec2 windowPoint) {
    // The pointer command takes screen coordinates while the tests reckon in window ones, so the
    // point is converted back here, the reverse of the last step in windowPointOf.
    const Vec2 screen = world().screen().fromWindow(windowPoint);
    run("pointer down " + std::to_string(screen.x) + " " + std::to_string(screen.y) +
        "\nframe\npointer up\nframe");
  }
  void touch(const std::string_view name) { touch(centre(rectOf(name))); }

  // A cell well inside the board, clear of the interface round the edges.
  int cellInTheOpen() {
    // The result is an index into this list, and the caller puts it into a script path such as
    // #TowerCell[12], so both must count the cells in the same order.
    const std::vector<ObjectRef> cells = world().findAllWithTag("TowerCell");
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Vec2 at = windowPointOf(cells[i]->transform().position());
      // On the 2220 by 1080 window this keeps 700 pixels clear at the left, 520 at the right, 350
      // at the top and 280 at the bottom.
      if (at.x > 700 && at.x < 1700 && at.y > 350 && at.y < 800) {
        return static_cast<int>(i);
      }
    }
    ADD_FAILURE() << "no cell in the open";
    return 0;
  }

private:
  ScriptedGame game_;
};

// --- What the top bar's figures mean --------------------------------------------------------

TEST(FigureTipsTest, ATouchOnEachFigureOfTheTopBarExplainsItUnderTheBar) {
  // An icon or a caption gives the same words as the figure it belongs to, which is why some texts
  // stand here twice.
  const struct {
    const char* figure;
    const char* says;
  } cases[] = {
      {"Gold", "Gold buys towers. Kills earn it."},
      {"Gold Icon", "Gold buys towers. Kills earn it."},
      {"Mana", "Mana buys generators. Tough enemies pay it."},
      {"Energy", "Generators make energy. Sell it for gold."},
      {"Energy Price", "Gold for each energy you sell, this round"},
      {"Energy Price Caption", "Gold for each energy you sell, this round"},
      {"Round", "The wave you are on, out of 30"},
      {"Wave Timer", "Seconds until the next wave comes"},
      {"Income Timer", "Seconds until your next gold income"},
      {"Score", "Every 100 points becomes a gem at the end"},
      {"Hit Points", "Enemies that get through cost hit points"},
      {"Extra Score Caption", "Extra score: kills after wave 30"},
  };
  // Each case plays a match of its own, so a card left open by one figure cannot make the next one
  // pass.
  for (const auto& c : cases) {
    PlayedMatch match;
    const WindowRect figure = match.rectOf(c.figure);
    const WindowRect bar = match.rectOf("Top Bar");
    // Where the figure's words or picture are: the middle of an icon, a left-aligned label's
    // first letters, a right-aligned one's last.
    const auto* const label = named(match.world(), c.figure)->getComponent<Label>();
    // A figure without a Label is a picture and is touched in its middle. For a label whose box
    // runs from 300 to 500, a left-aligned one is touched at 320 and a right-aligned one at 480,
    // since its middle may hold no letters.
    const float x = label == nullptr || label->alignment == TextAlign::Center ? centre(figure).x
                    : label->alignment == TextAlign::Left                     ? figure.left + 20
                                                                              : figure.right() - 20;
    match.touch(Vec2{x, centre(figure).y});
    ASSERT_EQ(match.get("\"@Figure Tip.activeInHierarchy\""), "true") << c.figure;
    EXPECT_EQ(match.get("\"@Figure Tip Text.Label\""), c.says) << c.figure;
    const WindowRect card = match.rectOf("Figure Tip");
    EXPECT_GE(card.top, bar.bottom()) << c.figure << ": under the bar, clear of its figures";
    // The card has to span the touched x, not be centred on it: for a figure near the window's
    // edge the two checks on the window's sides below would not allow a centred card.
    EXPECT_LE(card.left, x) << c.figure << ": by the figure";
    EXPECT_GE(card.right(), x) << c.figure << ": by the figure";
    EXPECT_GE(card.left, 0) << c.figure;
    EXPECT_LE(card.right(), match.window().x) << c.figure;
    EXPECT_EQ(match.get("GameController.PausePopUp.active"), "false") << "a tip is all it does";
  }
}

// The card lies over the board and takes nothing from it: a tap through it reaches the cell,
// and that next touch takes the card away; left alone, it goes after a few seconds.
TEST(FigureTipsTest, TheCardGoesAtTheNextTouchWhichStillReachesTheBoardOrAfterAFewSeconds) {
  PlayedMatch match;
  // Gold for the tower built further down, so that a lack of it is not what keeps the cell empty.
  match.run("set GameController.GoldCoins 1000");
  match.touch("Gold");
  ASSERT_EQ(match.get("\"@Figure Tip.active\""), "true");
  const WindowRect card = match.rectOf("Figure Tip");
  // A point of the card over a cell: a little inside the cell's tap area.
  std::string underCard;
  Vec2 through;
  for (const ObjectRef& cell : match.world().findAllWithTag("TowerCell")) {
    // Half the height of the tap area less a margin of 0.1, so that the outer two of the three
    // points tried still lie inside it. A height of 1 gives points 0.4 below the middle, at the
    // middle and 0.4 above it.
    const float half = cell->getComponent<TapArea>()->size.y / 2 - 0.1f;
    const Vec3 at = cell->transform().position();
    for (const float dy : {-half, 0.0f, half}) {
      const Vec2 point = match.windowPointOf({at.x, at.y + dy, at.z});
      // Keeps the first match only. The name and the point are set together, so the later tap and
      // the later check of haveTower are about the same cell.
      if (underCard.empty() && card.contains(point)) {
        underCard = cell->name();
        through = point;
      }
    }
  }
  ASSERT_FALSE(underCard.empty()) << "a cell under the card";
  // Building is chosen before the tap, so that a tap which gets through to the cell has a visible
  // effect there.
  match.run("click \"@Build Tower\"\nframe");
  match.touch(through);
  EXPECT_EQ(match.get("\"@Figure Tip.active\""), "false");
  EXPECT_EQ(match.get("\"@" + underCard + ".TileMapController.haveTower\""), "true")
      << "the tap went through the card to the cell";

  match.touch("Mana");
  ASSERT_EQ(match.get("\"@Figure Tip.active\""), "true");
  // 38 frames of 0.1 s leave the card up after 3.8 s, and three more take it past 4.1 s, when it
  // must be gone. The frames of the tap itself come on top, so a change to the card's time has to
  // keep its end between these two points.
  match.run("frame 0.1 38");
  EXPECT_EQ(match.get("\"@Figure Tip.active\""), "true");
  match.run("frame 0.1 3");
  EXPECT_EQ(match.get("\"@Figure Tip.active\""), "false");
}

TEST(FigureTipsTest, ATouchOnAWornGeneratorsSignSaysWhatItMeansOverTheGenerator) {
  PlayedMatch match;
  // An open cell is needed because the sign on it is touched through the window later, where an
  // element of the interface could otherwise take the touch.
  const std::string cell = "#TowerCell[" + std::to_string(match.cellInTheOpen()) + "]";
  // The order matters: the mana pays for the generator, the tap places it, and only then is there
  // a Generator whose _hp can be set. At 1 it is worn enough for the sign to show.
  match.run("set GameController.ManaCoins 100\ncall GameController.SetGenerator\nframe\n"
            "tap " +
            cell + "\nframe\nset Generator._hp 1\nframe");
  const GameObject* const sign = named(match.world(), "Wear Sign");
  ASSERT_NE(sign, nullptr);
  // Whether the sign shows is read from its colour's alpha, since finding it by name does not
  // prove that it can be seen.
  ASSERT_GT(sign->getComponent<SpriteRenderer>()->color.a, 0) << "the sign shows";
  EXPECT_EQ(match.get("\"@Wear Sign Tip.active\""), "false");
  match.touch(match.windowPointOf(sign->transform().position()));
  ASSERT_EQ(match.get("\"@Wear Sign Tip.active\""), "true");
  EXPECT_EQ(match.get("\"@Wear Sign Tip Text.Label\""), "Worn out: it goes after the next wave");
  const Vec3 card = named(match.world(), "Wear Sign Tip")->transform().position();
  EXPECT_NEAR(card.x, sign->transform().position().x, 0.01f);
  // World y grows upwards, so over the sign means a greater y, while in window rectangles a higher
  // element has a smaller top.
  EXPECT_GT(card.y, sign->transform().position().y) << "over the sign";
  // A touch beside it is the next touch.
  match.touch(Vec2{200, 900});
  EXPECT_EQ(match.get("\"@Wear Sign Tip.active\""), "false");
}

// --- Gems -------------------------------------------------------------------------------------

// Wherever gems are counted, the gem's own picture stands between the caption and the number,
// so that they never read as the mana of the top bar.
TEST(GemIconTest, EveryCountOfGemsShowsTheGemBetweenItsCaptionAndItsNumber) {
  // The lines of each case must leave its panel open, as the checks below demand that all three
  // elements are active: scene 1 is the match, scene 0 the menu.
  const struct {
    const char* where;
    const char* lines;
    const char* caption;
    const char* icon;
    const char* number;
  } cases[] = {
      {"the pause panel", "scene 1\nframe 0.1 2\nclick \"@Pause Button\"\nframe",
       "Pause Gems Caption", "Pause Gems Icon", "Pause Gems"},
      {"game over", "scene 1\nframe 0.1 2\nset GameController.playerHP 0\nframe 0.1 2",
       "End Gems Total Caption", "End Gems Total Icon", "End Gems Total"},
      {"the menu", "scene 0\nframe", "Menu Gems Caption", "Menu Gems Icon", "Menu Gems"},
      {"the shop", "scene 0\nframe\nclick \"@Shop Button\"\nframe", "Shop Gems Caption",
       "Shop Gems Icon", "Shop Gems"},
  };
  for (const auto& c : cases) {
    ScriptedGame game;
    game.setScreen(kPhone);
    // The gems are stored before the scene is loaded, and four digits give the number some width
    // for the icon to keep clear of.
    game.run(std::string("store set int privacy 1\nstore set int Gems 1234\n") + c.lines);
    const Vec2 window{static_cast<float>(kPhone.width), static_cast<float>(kPhone.height)};
    // Stricter than PlayedMatch::rectOf, as the element must also be active in the hierarchy.
    // Failures are recorded and the test goes on, with a default rectangle if there is none to
    // measure.
    const auto rect = [&](const char* name) {
      const GameObject* const object = named(game.world(), name);
      EXPECT_TRUE(object != nullptr && object->activeInHierarchy()) << c.where << ": " << name;
      return object != nullptr ? elementWindowRect(*object, window).value_or(WindowRect{})
                               : WindowRect{};
    };
    const GameObject* const icon = named(game.world(), c.icon);
    ASSERT_NE(icon, nullptr) << c.where;
    EXPECT_EQ(icon->getComponent<Image>()->sprite->name(), "UI/IconGem") << c.where;
    const WindowRect caption = rect(c.caption);
    const WindowRect gem = rect(c.icon);
    const WindowRect number = rect(c.number);
    // Caption, gem and number may touch but not overlap, from left to right.
    EXPECT_LE(caption.right(), gem.left) << c.where;
    EXPECT_LE(gem.right(), number.left) << c.where;
    // 6 window pixels are 2 of the units in which this phone is 740 wide.
    EXPECT_NEAR(centre(gem).y, centre(number).y, 6) << c.where;
  }
}

// --- The timed buttons -----------------------------------------------------------------------

std::vector<std::string> shownTextsIn(World& world, const std::string_view name) {
  // Collects the words of direct children only, skipping empty labels and any that are not active
  // in the hierarchy. They come in the order of liveObjects, and the expected lists below rely on
  // that order.
  std::vector<std::string> texts;
  const GameObject* const parent = named(world, name);
  for (GameObject* o : world.liveObjects()) {
    const Label* const label = o->getComponent<Label>();
    if (label != nullptr && o->activeInHierarchy() && !label->text.empty() &&
        o->parent().get() == parent) {
      texts.push_back(label->text);
    }
  }
  return texts;
}

// What a press does and costs stands on the button: a tough enemy, for gold, that pays mana;
// while the button is away cooling down, its place says when it is back. The controller's own
// cooldown labels are written as ever.
TEST(BuyButtonFacesTest, EachButtonSaysItCallsAnEnemyForGoldThatPaysManaAndWhenItIsBack) {
  const struct {
    const char* button;
    std::vector<std::string> says;
    const char* cooldown;
  } cases[] = {
      {"Buy Button 25", {"Enemy", "\u221225", "+200"}, "buyButtonText1"},
      {"Buy Button 50", {"Enemy", "\u221250", "+400"}, "buyButtonText2"},
      {"Buy Button 100", {"Enemy", "\u2212100", "+800"}, "buyButtonText3"},
  };
  for (const auto& c : cases) {
    PlayedMatch match("");
    // The test plays through a wait of 250 s, and hit points this high keep enemies that get
    // through from ending the match meanwhile.
    match.run("set GameController.playerHP 100000");
    EXPECT_EQ(shownTextsIn(match.world(), c.button), c.says) << c.button;
    // The opening quote is put here and the closing one by each use, so that a suffix can extend
    // the name itself: " Away.activeInHierarchy" with its quote asks about the object "Buy Button
    // 25 Away".
    const std::string button = std::string("\"@") + c.button;
    EXPECT_EQ(match.get(button + " Takes Icon.Image.sprite\""), "UI/IconGold");
    EXPECT_EQ(match.get(button + " Pays Icon.Image.sprite\""), "UI/IconMana");
    EXPECT_EQ(match.get(button + " Away.activeInHierarchy\""), "false");

    match.run("set GameController.GoldCoins 1000\nclick " + button + "\"\nframe");
    ASSERT_EQ(match.get(button + ".activeInHierarchy\""), "false");
    EXPECT_EQ(match.get(button + " Away.activeInHierarchy\""), "true");
    // The get command writes a label's line break as a backslash and an n, hence the doubled
    // backslash.
    EXPECT_EQ(match.get(button + " Away Text.Label\""), "Enemy\\nin 250 s");
    EXPECT_EQ(match.get(std::string("GameController.") + c.cooldown), "250");
    const WindowRect away = match.rectOf(std::string(c.button) + " Away");
    const WindowRect home = match.rectOf(c.button);
    // Only the top left corner is compared, so the notice need not have the button's size.
    EXPECT_EQ(away.left, home.left);
    EXPECT_EQ(away.top, home.top);
    // 200 frames of 0.5 s are 100 s, which takes the count from 250 to 150.
    match.run("frame 0.5 200");
    EXPECT_EQ(match.get(button + " Away Text.Label\""), "Enemy\\nin 150 s");
    // Waits for the button itself instead of counting frames, so the check does not depend on the
    // exact frame in which it returns.
    match.run("until " + button + ".active\" == true 20000");
    EXPECT_EQ(match.get(button + " Away.activeInHierarchy\""), "false");
  }
}

// --- The tower menu ----------------------------------------------------------------------------

TEST(TowerMenuGuideTest, TheMenuNamesItsTowerAndItsFiguresAndTheBoardShowsItsReach) {
  PlayedMatch match;
  match.run("set GameController.GoldCoins 5000\ncall GameController.SetTower1\nframe\n"
            "tap #TowerCell[6]\nframe 0.1 2");
  EXPECT_EQ(match.get("\"@Tower Range Ring.active\""), "false");
  // The first tap on this cell built the tower and the second opens its menu, which is why the
  // ring is checked as hidden between the two.
  match.run("tap #TowerCell[6]\nframe");
  ASSERT_EQ(match.get("GameController.towerMenu.active"), "true");
  const GameObject* const tower =
      match.world().findAllWithTag("TowerCell")[6]->getComponent<TileMapController>()->Slot.get();
  ASSERT_NE(tower, nullptr);
  const auto& display = *tower->getComponent<TowerDisplay>();
  // Which tower was built is read from the game, not assumed, and the table turns its internal
  // name into the one the player sees: a "BigGun" must be titled "Big gun, tier 1". A kind missing
  // from the table makes at() throw, which fails the test.
  const std::string kind = display.tower->towerName;
  const std::map<std::string, std::string> kNames = {{"Tank", "Tank"},
                                                     {"Turrel", "Turret"},
                                                     {"BigGun", "Big gun"},
                                                     {"Laser", "Laser"},
                                                     {"MG", "Machine gun"}};
  EXPECT_EQ(match.get("\"@Tower Menu Title.Label\""), kNames.at(kind) + ", tier 1");
  // Each figure has its words beside it, on its own row.
  const std::pair<const char*, const char*> figures[] = {
      {"Tower Damage", "damage"}, {"Tower Rate", "s per shot"}, {"Tower Range", "range"}};
  // The caption's text is also the end of its object's name, as in "Tower Menu Caption range", so
  // changing the words means renaming the object too.
  for (const auto& [figure, caption] : figures) {
    const WindowRect number = match.rectOf(figure);
    const WindowRect words = match.rectOf(std::string("Tower Menu Caption ") + caption);
    EXPECT_NEAR(centre(words).y, centre(number).y, 1) << caption;
    EXPECT_EQ(match.get(std::string("\"@Tower Menu Caption ") + caption + ".Label\""), caption);
  }
  EXPECT_EQ(match.get("GameController.rate"), formatGeneral(display.attackDelay))
      << "the figure itself keeps its bare number";

  ASSERT_EQ(match.get("\"@Tower Range Ring.active\""), "true");
  const auto* const ring = named(match.world(), "Tower Range Ring")->getComponent<SpriteRenderer>();
  // The ring's size is a diameter: a range of 2.5 needs a ring 5 wide and 5 high.
  EXPECT_FLOAT_EQ(ring->size.x, 2 * display.attackRange);
  EXPECT_FLOAT_EQ(ring->size.y, 2 * display.attackRange);
  const Vec3 at = ring->transform().position();
  EXPECT_FLOAT_EQ(at.x, tower->transform().position().x);
  EXPECT_FLOAT_EQ(at.y, tower->transform().position().y);

  // The ring belongs to the open menu and has to leave the board with it.
  match.run("click \"@Close Button\"\nframe");
  EXPECT_EQ(match.get("\"@Tower Range Ring.active\""), "false");
}

// --- The bonus panel -----------------------------------------------------------------------

TEST(BonusPanelTest, ThePanelClosesWithoutTakingABonusAndTheTokenStaysForLater) {
  PlayedMatch match;
  match.run("set GameController.BonusCount 1\nclick \"@Bonus Button\"\nframe");
  ASSERT_EQ(match.get("GameController.BonusPopUp.active"), "true");
  // Read before the panel is closed, so that the check below counts only the one sound of closing,
  // however many were played before.
  const int clicks = std::stoi(match.get("\"@Bonus Panel Closer.AudioSource.plays\""));
  match.touch("Bonus Close Button");
  EXPECT_EQ(match.get("GameController.BonusPopUp.active"), "false");
  // The token is still there and none of the bonuses has been given, so closing costs nothing.
  EXPECT_EQ(match.get("GameController.BonusCount"), "1");
  EXPECT_EQ(match.get("GameController.SellBonus"), "0");
  EXPECT_EQ(match.get("GameController.towerBonusAttack"), "0");
  EXPECT_EQ(match.get("GameController.canSetRandom"), "false");
  EXPECT_EQ(std::stoi(match.get("\"@Bonus Panel Closer.AudioSource.plays\"")), clicks + 1);
  // The kept token must still work: the second choice raises the towers' attack bonus to 20 and
  // uses the token up.
  match.run("click \"@Bonus Button\"\nframe\nclick \"@Bonus Choice 2\"\nframe");
  EXPECT_EQ(match.get("GameController.towerBonusAttack"), "20");
  EXPECT_EQ(match.get("GameController.BonusCount"), "0");
}

// --- The first match's tips ------------------------------------------------------------------

TEST(FirstMatchTipsTest, TheGeneratorTipWaitsForTheManaToBuyOne) {
  ScriptedGame game;
  // PlayedMatch stores 3 here; with 2 the tip can still come up in this match.
  game.run("store set int Settings.TipsDone 2\nstore set int privacy 1\nscene 1\nframe 0.1 2");
  ASSERT_EQ(game.run("get GameController.ManaCoins"), "0\n") << "training pays no mana";
  EXPECT_EQ(game.run("get \"@Tip Sell Energy.activeInHierarchy\""), "false\n");
  // 99 is the last amount that is too little and 100 the first that is enough, so the pair pins
  // the exact limit.
  game.run("set GameController.ManaCoins 99\nframe");
  EXPECT_EQ(game.run("get \"@Tip Sell Energy.activeInHierarchy\""), "false\n");
  game.run("set GameController.ManaCoins 100\nframe");
  EXPECT_EQ(game.run("get \"@Tip Sell Energy.activeInHierarchy\""), "true\n");
  // Energy to sell is as good a reason.
  game.run("set GameController.ManaCoins 0\nset GameController.EnergyCoins 2\nframe");
  // Mana and energy were both changed before the same frame, so no frame saw the player with
  // neither.
  EXPECT_EQ(game.run("get \"@Tip Sell Energy.activeInHierarchy\""), "true\n");
}

// --- Panels ----------------------------------------------------------------------------------

// A panel that fills the window hides the menu behind it wholly: nothing of its picture lets
// what lies beneath show through.
TEST(PanelsTest, TheShopReplaysAndSettingsPanelsLetNothingOfTheMenuShowThrough) {
  ScriptedGame game;
  game.run("store set int privacy 1\nscene 0\nframe");
  // The panels are found by name and examined without being opened, so this looks at how they are
  // made, not at what is on the screen.
  for (const char* name : {"Shop Panel", "Replays Panel", "Settings Panel"}) {
    const GameObject* const panel = named(game.world(), name);
    ASSERT_NE(panel, nullptr) << name;
    const Image& image = *panel->getComponent<Image>();
    EXPECT_EQ(image.color.a, 255) << name;
    ASSERT_TRUE(image.sprite && image.sprite->drawing() != nullptr) << name;
    for (const VectorShape& shape : image.sprite->drawing()->shapes()) {
      // The alpha of the image and that of the shapes both have to be full, as either could let
      // the menu through. The visitor reads the same member from each kind of shape, so a new kind
      // needs a color too.
      EXPECT_EQ(std::visit([](const auto& s) { return s.color.a; }, shape), 255) << name;
    }
  }
}

// The total of gems reads as one line about the panel's middle, gem and all, and the buttons
// come right after the lines.
TEST(PanelsTest, TheGameOverPanelsGemsLineIsCentredAndItsButtonsFollowTheLines) {
  for (const ScreenShape& shape : screenShapes()) {
    ScriptedGame game;
    game.setScreen(shape);
    game.run("store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.playerHP 0\n"
             "frame 0.1 2");
    std::ostringstream warnings;
    TtfFonts fonts(kDefaultFontPath, warnings);
    const ScreenReport report = inspectScreen(game.world(), fonts);
    // Gives the rectangle of the words shown, as inspectScreen reports it, while the panel, the
    // gem and the button are measured by their elements. A name without shown text is recorded as
    // a failure and yields a default rectangle.
    const auto textOf = [&](const std::string_view name) {
      for (const ShownText& t : report.texts) {
        if (t.label->name() == name) {
          return t.rect;
        }
      }
      ADD_FAILURE() << name << " shows no text on " << shape.name;
      return WindowRect{};
    };
    const Vec2 window{static_cast<float>(shape.width), static_cast<float>(shape.height)};
    const WindowRect panel = *elementWindowRect(*named(game.world(), "Game Over Panel"), window);
    const WindowRect caption = textOf("End Gems Total Caption");
    const WindowRect total = textOf("End Gems Total");
    const WindowRect gem = *elementWindowRect(*named(game.world(), "End Gems Total Icon"), window);
    EXPECT_LT(caption.right(), gem.left) << shape.name;
    EXPECT_LT(gem.right(), total.left) << shape.name;
    // The line runs from the caption's left to the number's right. From 400 to 700 its middle is
    // 550, and in a panel 800 wide that may lie up to 32 from the panel's own middle.
    const float middle = (caption.left + total.right()) / 2;
    EXPECT_NEAR(middle, centre(panel).x, panel.width * 0.04f) << shape.name;
    // No more room under the last line, the level's, than between two lines, and a little.
    const WindowRect added = textOf("End Gems Added");
    const WindowRect level = textOf("End Level");
    const WindowRect buttons =
        *elementWindowRect(*named(game.world(), "Play Again Button"), window);
    // The distance from the top of one line to the top of the next. At 60, the gap between the
    // level's line and the buttons must be more than 0 and less than 96.
    const float pitch = total.top - added.top;
    EXPECT_GT(level.top, total.bottom()) << shape.name;
    EXPECT_LT(buttons.top - level.bottom(), 1.6f * pitch) << shape.name;
    EXPECT_GT(buttons.top, level.bottom()) << shape.name;
  }
}

} // namespace
} // namespace mw::test
