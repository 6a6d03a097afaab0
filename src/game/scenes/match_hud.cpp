#include "game/balance/lever_table.h"
#include "game/match/game_controller.h"
#include "game/match/game_speed_button.h"
#include "game/scenes/effects.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/panel_backdrops.h"

namespace mw {

// The match interface. Objects are made in the order scripts have always found them by; every
// size is in layout pixels and keeps to the fingertips and letters of ui_size on the smallest
// phone. The board is the main thing: the bars hug the edges, panels dim what they cover.
//
//   +----------------------------------------------------------------------------+
//   | (g) 680  (m) 200      Round: 1             Score: 0  (h) 30  [ 1x ] [ II ] |
//   | (e) 0  price 80   Next wave in: 38  Next income in: 13  Extra: 0           |
//   +----------------------------------------------------------------------------+
//   [ - ] [ + ] [tower menu]                                                [Bonus]
//   [25 gold]                                                               [Sell ]
//   [50 gold]                                                               [Gener]
//   [100 gold]                                                              [Big T]
//                                         (Tap a free cell)        [Cancel] [Tower]
//
// That is a phone's, in a right hand: the side controls (the build buttons, the view's, the
// tower menu) stand where the screen's shape and the player's hand want them, which the scene's
// SideControls decides (game/ui/side_controls.h); here they are only made.
namespace {

using namespace ui_size;

constexpr float kTopBarHeight = 146;
constexpr float kFirstRow = -12;
constexpr float kSecondRow = -84;
constexpr float kRowHeight = 64;
constexpr float kSecondRowHeight = 54;
constexpr float kIcon = 56;
constexpr float kDamageFlashSeconds = 0.35f;

// A counter in the top bar's first row: an icon and the number beside it.
ObjectRef counter(UiBuilder& ui, const ObjectRef parent, const std::string& name,
                  const std::string_view icon, const float x, std::string start) {
  ui.image(name + " Icon", parent, {anchor::kTopLeft, {x, kFirstRow - 4}, {kIcon, kIcon}}, icon);
  return ui.label(name, parent, {anchor::kTopLeft, {x + kIcon + 8, kFirstRow}, {170, kRowHeight}},
                  std::move(start), kBigText, TextAlign::Left);
}

// A hidden panel with a title, for the pause, bonus, progress and game-over screens.
ObjectRef titledPanel(UiBuilder& ui, const ObjectRef canvas, const std::string& name,
                      const Vec2 size, std::string title) {
  const ObjectRef panel = ui.hiddenPanel(name, canvas, {anchor::kCenter, {0, 0}, size}, "UI/Panel");
  ui.label(name + " Title", panel, {anchor::kTop, {0, -30}, {size.x - 60, 80}}, std::move(title),
           kHeading);
  return panel;
}

ObjectRef panelLine(UiBuilder& ui, const ObjectRef panel, const std::string& name, const float y,
                    std::string start) {
  return ui.label(name, panel, {anchor::kTop, {0, y}, {800, 56}}, std::move(start), kText);
}

// Pop-ups only tell: taps go through them to the board.
ObjectRef popUp(UiBuilder& ui, const ObjectRef canvas, const std::string& name, const float y,
                ObjectRef& text) {
  const ObjectRef popup =
      ui.hiddenPanel(name, canvas, {anchor::kCenter, {0, y}, {760, 120}}, "UI/Popup");
  popup->getComponent<Image>()->blocksPointer = false;
  text = ui.label(name + " Text", popup, {anchor::kCenter, {0, 0}, {720, 100}}, "", kBigText);
  return popup;
}

// A button with a caption, bound to an operation of the match controller.
ObjectRef commandButton(UiBuilder& ui, const ObjectRef parent, const std::string& name,
                        const UiPlace& place, std::string caption, GameController& controller,
                        std::string operation, Argument argument = {}) {
  const ObjectRef button = ui.button(name, parent, place, "UI/Button");
  // Two lines take the smaller size, so that a price fits without being squeezed.
  const float size = caption.find('\n') == std::string::npos ? kText : kSmallText;
  ui.label(name + " Text", button, {anchor::kCenter, {0, 0}, {place.size.x - 6, place.size.y - 6}},
           std::move(caption), size);
  button->getComponent<Button>()->bind(controller.gameObject().ref(),
                                       std::string(GameController::kTypeName), std::move(operation),
                                       std::move(argument));
  return button;
}

// The build bar along the bottom, right of the middle where the thumb rests, clear of the base
// in the lower left.
void buildBuildBar(UiBuilder& ui, const ObjectRef canvas, GameController& controller,
                   const Balance& balance) {
  // The side controls place them, and space them by this width.
  const Vec2 size{214, kControl};
  commandButton(ui, canvas, "Build Tower", {anchor::kBottomRight, {-990, kGap}, size},
                "Tower\n" + std::to_string(balance.tower1Cost) + " gold", controller, "SetTower1");
  commandButton(ui, canvas, "Build Big Tower", {anchor::kBottomRight, {-734, kGap}, size},
                "Big Tower\n" + std::to_string(balance.tower2Cost) + " gold", controller,
                "SetTower2");
  commandButton(ui, canvas, "Build Generator", {anchor::kBottomRight, {-478, kGap}, size},
                "Generator\n" + std::to_string(balance.generatorCost) + " mana", controller,
                "SetGenerator");
  commandButton(ui, canvas, "Sell Energy", {anchor::kBottomRight, {-222, kGap}, size},
                "Sell\nenergy", controller, "SellEnergyCoins");
}

} // namespace

TowerMenuParts buildMatchHud(SceneWriter& scene, const ObjectRef canvas,
                             GameController& controller) {
  UiBuilder ui(scene);
  auto assign = [&](const std::string_view field, const ObjectRef value) {
    scene.set(controller, field, value);
  };
  buildBuildBar(ui, canvas, controller, matchBalance(scene.world()));

  // Top bar: money on the left, the round in the middle, the player's state on the right,
  // across the whole window.
  UiPlace bar{anchor::kTop, {0, 0}, {0, kTopBarHeight}};
  bar.stretchWidth = true;
  ui.image("Top Bar", canvas, bar, "UI/Panel");
  assign("gold", counter(ui, canvas, "Gold", "UI/IconGold", kGap, "680"));
  assign("mana", counter(ui, canvas, "Mana", "UI/IconMana", 270, "0"));
  ui.image("Energy Icon", canvas, {anchor::kTopLeft, {kGap, kSecondRow - 4}, {48, 48}},
           "UI/IconEnergy");
  assign("_energy",
         ui.label("Energy", canvas, {anchor::kTopLeft, {76, kSecondRow}, {90, kSecondRowHeight}},
                  "0", kText, TextAlign::Left));
  ui.label("Energy Price Caption", canvas,
           {anchor::kTopLeft, {176, kSecondRow}, {190, kSecondRowHeight}}, "price", kSmallText,
           TextAlign::Right);
  assign("energyCost", ui.label("Energy Price", canvas,
                                {anchor::kTopLeft, {376, kSecondRow}, {110, kSecondRowHeight}}, "",
                                kText, TextAlign::Left));
  assign("roundsText", ui.label("Round", canvas, {anchor::kTop, {0, kFirstRow}, {480, kRowHeight}},
                                "Round: Training", kBigText));
  assign("timerText",
         ui.label("Wave Timer", canvas, {anchor::kTop, {-225, kSecondRow}, {430, kSecondRowHeight}},
                  "", kSmallText, TextAlign::Right));
  assign("_timeToIncome", ui.label("Income Timer", canvas,
                                   {anchor::kTop, {225, kSecondRow}, {430, kSecondRowHeight}}, "",
                                   kSmallText, TextAlign::Left));
  ui.image("Hit Points Icon", canvas, {anchor::kTopRight, {-448, kFirstRow - 4}, {kIcon, kIcon}},
           "UI/IconHeart");
  assign("playerHpText",
         ui.label("Hit Points", canvas, {anchor::kTopRight, {-328, kFirstRow}, {110, kRowHeight}},
                  "30", kBigText, TextAlign::Left));
  assign("score",
         ui.label("Score", canvas, {anchor::kTopRight, {-520, kFirstRow}, {330, kRowHeight}},
                  "Score: 0", kText, TextAlign::Right));
  ui.label("Extra Score Caption", canvas,
           {anchor::kTopRight, {-446, kSecondRow}, {210, kSecondRowHeight}}, "Extra:", kSmallText,
           TextAlign::Right);
  assign("gameExtraScore",
         ui.label("Extra Score", canvas,
                  {anchor::kTopRight, {-328, kSecondRow}, {110, kSecondRowHeight}}, "0", kText,
                  TextAlign::Left));

  // Pop-ups that show themselves when the controller switches them on, under the top bar.
  ObjectRef incomeText;
  const ObjectRef income = popUp(ui, canvas, "Income Pop-up", 170, incomeText);
  hideAfterThreeSeconds(income);
  assign("_IncomeText", income);
  assign("IncomeText", incomeText);
  ObjectRef roundText;
  const ObjectRef round = popUp(ui, canvas, "Round Pop-up", 310, roundText);
  hideAfterThreeSeconds(round);
  assign("_RoundText", round);
  assign("RoundText", roundText);
  UiPlace wholeWindow{anchor::kCenter, {0, 0}, {0, 0}};
  wholeWindow.stretchWidth = wholeWindow.stretchHeight = true;
  const ObjectRef flash = ui.hiddenPanel("Damage Flash", canvas, wholeWindow, "UI/DamageFlash");
  flash->getComponent<Image>()->blocksPointer = false;
  hideAfter(flash, kDamageFlashSeconds);
  assign("dmgPlayerEff", flash);

  // Build mode: a hint above the build bar while a placement waits for a tap, and the way out.
  const ObjectRef hint = ui.hiddenPanel("Build Hint", canvas,
                                        {anchor::kBottomRight, {0, 0}, {520, 100}}, "UI/BuildHint");
  hint->getComponent<Image>()->blocksPointer = false;
  // The build commands move the hint to (56, 7), (92, 7) or (184, 7) from its anchor, the
  // window's lower right corner: a pivot far outside the rect puts it above the build bar, left
  // of the cancel button, a little further right for each command.
  hint->getComponent<RectTransform>()->pivot = {2.13f, -1.65f};
  ui.label("Build Hint Text", hint, {anchor::kCenter, {0, 0}, {490, 84}}, "Tap a free cell", kText);
  assign("animWantSet", hint);
  const ObjectRef cancel = commandButton(ui, canvas, "Cancel Build",
                                         {anchor::kBottomRight, {-222, 172}, {210, kControl}},
                                         "Cancel", controller, "CancelTower");
  cancel->setActive(false);
  assign("_cancelButton", cancel);

  // The three timed buy buttons down the right edge, each with its price and cooldown.
  static constexpr std::array<std::string_view, kBuyButtonCount> kBuyFields = {
      "buyButton25", "buyButton50", "buyButton100"};
  static constexpr std::array<std::string_view, kBuyButtonCount> kBuyOperations = {
      "BuyButton1", "BuyButton2", "BuyButton3"};
  static constexpr std::array<int, kBuyButtonCount> kPrices = {25, 50, 100};
  for (std::size_t i = 0; i < kBuyFields.size(); ++i) {
    const std::string name = "Buy Button " + std::to_string(kPrices[i]);
    const float y = -322 - (kControl + kGap) * static_cast<float>(i);
    const ObjectRef button =
        ui.button(name, canvas, {anchor::kTopRight, {-kGap, y}, {190, kControl}}, "UI/Button");
    button->getComponent<Button>()->bind(controller.gameObject().ref(),
                                         std::string(GameController::kTypeName),
                                         std::string(kBuyOperations[i]));
    // The price may take two lines, the cooldown one.
    ui.label(name + " Price", button, {anchor::kTop, {0, -3}, {182, 88}},
             std::to_string(kPrices[i]) + " gold", kSmallText);
    const ObjectRef cooldown = ui.label(name + " Cooldown", button,
                                        {anchor::kBottom, {0, 3}, {182, 46}}, "ready", kSmallText);
    assign(kBuyFields[i], button);
    assign("buyButtonText" + std::to_string(i + 1), cooldown);
  }

  // Round bonuses: the token count on its button and the panel that spends them.
  const ObjectRef bonusButton = ui.button(
      "Bonus Button", canvas, {anchor::kBottomRight, {-kGap, kGap}, {190, kControl}}, "UI/Button");
  bonusButton->getComponent<Button>()->bind(controller.gameObject().ref(),
                                            std::string(GameController::kTypeName), "ButtonBonus");
  ui.label("Bonus Button Text", bonusButton, {anchor::kTop, {0, -8}, {180, 64}}, "Bonus", kText);
  assign("BonusCountText",
         ui.label("Bonus Count", bonusButton, {anchor::kBottom, {0, 10}, {180, 56}}, "0", kText));
  const ObjectRef bonus = titledPanel(ui, canvas, "Bonus Panel", {1040, 600}, "Choose a bonus");
  assign("BonusPopUp", bonus);
  assign("_BonusAttack", panelLine(ui, bonus, "Attack Bonus", -140, "Attack Bonus: 0%"));
  assign("_BonusSale", panelLine(ui, bonus, "Sale Bonus", -210, "Sale Bonus: 0%"));
  static constexpr std::array<std::string_view, 3> kBonusChoices = {"+15% sale", "+20% attack",
                                                                    "Free tower"};
  for (std::size_t i = 0; i < kBonusChoices.size(); ++i) {
    const float x = -330 + 330 * static_cast<float>(i);
    commandButton(ui, bonus, "Bonus Choice " + std::to_string(i + 1),
                  {anchor::kBottom, {x, 40}, {300, kControl}}, std::string(kBonusChoices[i]),
                  controller, "TakeBonus", static_cast<std::int32_t>(i + 1));
  }

  // Pause, progress and game over. Leaving or restarting a match loses it, so a person is asked
  // first.
  const ObjectRef pauseButton = commandButton(
      ui, canvas, "Pause Button", {anchor::kTopRight, {-kGap, -3}, {kControl, kControl}}, "II",
      controller, "PauseGame", 1);
  // Drawn with the top bar, under the panels.
  pauseButton->setSiblingIndex(income->siblingIndex());
  const ObjectRef pause = titledPanel(ui, canvas, "Pause Panel", {920, 640}, "Paused");
  assign("PausePopUp", pause);
  // Room between the caption and the number for the gem that says what they count.
  ui.label("Pause Gems Caption", pause, {anchor::kTop, {-243, -130}, {360, 60}}, "Gems:", kText,
           TextAlign::Right);
  assign("_gems", ui.label("Pause Gems", pause, {anchor::kTop, {105, -130}, {200, 60}}, "0", kText,
                           TextAlign::Left));
  struct PauseChoice {
    const char* name;
    const char* caption;
    std::int32_t selector;
    Vec2 at;
    const char* confirmation;
  };
  static constexpr std::array<PauseChoice, 4> kPauseChoices = {
      {{"Resume Button", "Resume", 2, {-215, 40 + kControl + kGap}, ""},
       {"Progress Button", "Progress", 3, {215, 40 + kControl + kGap}, ""},
       {"Restart Button", "Restart", 6, {-215, 40}, "Restart the match? This one is lost."},
       {"Menu Button", "Main menu", 5, {215, 40}, "Leave the match? It is lost."}}};
  for (const PauseChoice& choice : kPauseChoices) {
    const ObjectRef button =
        commandButton(ui, pause, choice.name, {anchor::kBottom, choice.at, {410, kControl}},
                      choice.caption, controller, "PauseGame", choice.selector);
    button->getComponent<Button>()->confirmation = choice.confirmation;
  }
  const ObjectRef progress = titledPanel(ui, canvas, "Progress Panel", {1000, 640}, "Progress");
  ui.label("Progress Text", progress, {anchor::kCenter, {0, 50}, {900, 220}},
           "Kills pay gold and score.\nEvery 100 points of score\nbecome a gem at the end.", kText);
  commandButton(ui, progress, "Progress Close Button", {anchor::kBottom, {0, 40}, {320, kControl}},
                "Close", controller, "PauseGame", 4);
  assign("_progress", progress);
  const ObjectRef end = titledPanel(ui, canvas, "Game Over Panel", {1040, 800}, "Game Over");
  assign("EndPopUp", end);
  assign("endScore", panelLine(ui, end, "End Score", -130, ""));
  assign("endExtraScore", panelLine(ui, end, "End Extra Score", -196, ""));
  assign("endTotalMobs", panelLine(ui, end, "End Kills", -262, ""));
  assign("addedGems", panelLine(ui, end, "End Gems Added", -328, ""));
  // The stored total shows as a bare number; a caption and a gem before it come with the
  // additions, the three of them about the panel's middle.
  const ObjectRef total = panelLine(ui, end, "End Gems Total", -394, "");
  total->getComponent<RectTransform>()->size = {300, 56};
  total->getComponent<RectTransform>()->anchoredPosition = {278, -394};
  total->getComponent<Label>()->alignment = TextAlign::Left;
  assign("TotalGemes", total);
  commandButton(ui, end, "Play Again Button", {anchor::kBottom, {-230, 40}, {420, kControl}},
                "Play again", controller, "PauseGame", 6);
  commandButton(ui, end, "End Menu Button", {anchor::kBottom, {230, 40}, {420, kControl}},
                "Main menu", controller, "PauseGame", 7);

  // The tower menu down the left edge, between the bars: preview, figures, and its buttons
  // (bound at run time). The figures' icons come with the scene's later additions.
  const ObjectRef menu =
      ui.hiddenPanel("Tower Menu", canvas,
                     {anchor::kTopLeft, {kGap, -kTopBarHeight - kGap}, {540, 780}}, "UI/Panel");
  assign("towerMenu", menu);
  menu->setSiblingIndex(income->siblingIndex());
  const ObjectRef preview = ui.element("Tower Preview", menu, {anchor::kTop, {0, -20}, {150, 150}});
  preview->addComponent<Image>();
  assign("towerImage", preview);
  const auto figure = [&](const std::string& name, const float y) {
    return ui.label(name, menu, {anchor::kTopLeft, {112, y}, {400, 60}}, "", kText,
                    TextAlign::Left);
  };
  assign("range", figure("Tower Range", -400));
  assign("damage", figure("Tower Damage", -284));
  assign("rate", figure("Tower Rate", -342));

  // The cell that opens the menu binds these three while the game runs.
  TowerMenuParts parts;
  parts.panel = menu;
  auto menuButton = [&](const std::string& name, const UiPlace& place, std::string caption) {
    const ObjectRef button = ui.button(name, menu, place, "UI/Button");
    ui.label(name + " Text", button,
             {anchor::kCenter, {0, 0}, {place.size.x - 12, place.size.y - 6}}, std::move(caption),
             kText);
    return button;
  };
  parts.merge = menuButton("Merge Button",
                           {anchor::kBottomLeft, {24, 40 + kControl}, {238, kControl}}, "Merge");
  parts.sell = menuButton("Sell Button",
                          {anchor::kBottomRight, {-24, 40 + kControl}, {238, kControl}}, "Sell");
  parts.close = menuButton("Close Button", {anchor::kBottom, {0, 24}, {492, kControl}}, "Close");
  return parts;
}

void buildMatchHudAdditions(SceneWriter& scene, const TowerMenuParts& menu,
                            GameController& controller) {
  UiBuilder ui(scene);
  // What the tower menu's three figures are.
  const std::pair<std::string_view, float> figures[] = {
      {"UI/IconDamage", -286}, {"UI/IconRate", -344}, {"UI/IconRange", -402}};
  const char* names[] = {"Tower Damage Icon", "Tower Rate Icon", "Tower Range Icon"};
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    ui.image(names[i], menu.panel, {anchor::kTopLeft, {40, figures[i].second}, {56, 56}},
             figures[i].first);
  }
  ui.label("End Gems Total Caption", controller.EndPopUp, {anchor::kTop, {-150, -394}, {420, 56}},
           "Gems in all:", kText, TextAlign::Right);
  // The game's speed, in the top bar beside the pause button.
  const ObjectRef speed =
      ui.button("Speed Button", controller.PausePopUp->parent(),
                {anchor::kTopRight, {-172, -3}, {kControl, kControl}}, "UI/Button");
  auto& speedButton = speed->addComponent<GameSpeedButton>();
  const ObjectRef speedText = ui.label("Speed Button Text", speed,
                                       {anchor::kCenter, {0, 0}, {120, 100}}, "1\u00d7", kBigText);
  scene.set(speedButton, "caption", speedText);
  speed->getComponent<Button>()->bind(speed, std::string(GameSpeedButton::kTypeName), "NextSpeed");
  speed->setSiblingIndex(controller._IncomeText->siblingIndex());
  // The panels the game waits on dim the rest.
  auto& backdrops = scene.object("Panel Backdrops")->addComponent<PanelBackdrops>();
  for (const ObjectRef& panel :
       {controller.PausePopUp, controller._progress, controller.BonusPopUp, controller.EndPopUp}) {
    ui.backdropFor(panel, backdrops);
  }
}

} // namespace mw
