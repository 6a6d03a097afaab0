#include "game/match/game_controller.h"
#include "game/scenes/effects.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/ui_builder.h"

namespace mw {

namespace {

constexpr float kBigText = 44;
constexpr float kText = 34;
constexpr float kSmallText = 28;
constexpr float kDamageFlashSeconds = 0.35f;

// A counter at the top edge: an icon and the number beside it.
ObjectRef counter(UiBuilder& ui, const ObjectRef parent, const std::string& name,
                  const std::string_view icon, const float x, std::string start) {
  ui.image(name + " Icon", parent, {anchor::kTopLeft, {x, -24}, {64, 64}}, icon);
  return ui.label(name, parent, {anchor::kTopLeft, {x + 76, -24}, {200, 64}}, std::move(start),
                  kBigText);
}

// A hidden panel with a title, for the pause, bonus, progress and game-over screens.
ObjectRef titledPanel(UiBuilder& ui, const ObjectRef canvas, const std::string& name,
                      const Vec2 size, std::string title) {
  const ObjectRef panel = ui.hiddenPanel(name, canvas, {anchor::kCenter, {0, 0}, size}, "UI/Panel");
  ui.label(name + " Title", panel, {anchor::kTop, {0, -30}, {size.x - 60, 70}}, std::move(title),
           kBigText);
  return panel;
}

ObjectRef panelLine(UiBuilder& ui, const ObjectRef panel, const std::string& name, const float y,
                    std::string start) {
  return ui.label(name, panel, {anchor::kTop, {0, y}, {700, 56}}, std::move(start), kText);
}

ObjectRef popUp(UiBuilder& ui, const ObjectRef canvas, const std::string& name, const float y,
                ObjectRef& text) {
  const ObjectRef popup =
      ui.hiddenPanel(name, canvas, {anchor::kCenter, {0, y}, {640, 110}}, "UI/Popup");
  text = ui.label(name + " Text", popup, {anchor::kCenter, {0, 0}, {600, 90}}, "", kBigText);
  return popup;
}

// A button with a caption, bound to an operation of the match controller.
ObjectRef commandButton(UiBuilder& ui, const ObjectRef parent, const std::string& name,
                        const UiPlace& place, std::string caption, GameController& controller,
                        std::string operation, Argument argument = {}) {
  const ObjectRef button = ui.button(name, parent, place, "UI/Button");
  ui.label(name + " Text", button, {anchor::kCenter, {0, 0}, {place.size.x - 12, place.size.y - 8}},
           std::move(caption), kText);
  button->getComponent<Button>()->bind(controller.gameObject().ref(),
                                       std::string(GameController::kTypeName), std::move(operation),
                                       std::move(argument));
  return button;
}

// The build bar along the bottom: two towers, a generator, and the energy sale.
void buildBuildBar(UiBuilder& ui, const ObjectRef canvas, GameController& controller) {
  const Vec2 size{230, 120};
  commandButton(ui, canvas, "Build Tower", {anchor::kBottomLeft, {24, 24}, size}, "Tower\n170 gold",
                controller, "SetTower1");
  commandButton(ui, canvas, "Build Big Tower", {anchor::kBottomLeft, {270, 24}, size},
                "Big Tower\n1550 gold", controller, "SetTower2");
  commandButton(ui, canvas, "Build Generator", {anchor::kBottomLeft, {516, 24}, size},
                "Generator\n100 mana", controller, "SetGenerator");
  commandButton(ui, canvas, "Sell Energy", {anchor::kBottomLeft, {762, 24}, size}, "Sell energy",
                controller, "SellEnergyCoins");
}

} // namespace

TowerMenuParts buildMatchHud(SceneWriter& scene, const ObjectRef canvas,
                             GameController& controller) {
  UiBuilder ui(scene);
  auto assign = [&](const std::string_view field, const ObjectRef value) {
    scene.set(controller, field, value);
  };
  buildBuildBar(ui, canvas, controller);

  // Top bar: money on the left, the round in the middle, the player's state on the right.
  // A dark strip behind it keeps the numbers readable over the board.
  ui.image("Top Bar", canvas, {anchor::kTop, {0, 0}, {1920, 170}}, "UI/Panel");
  assign("gold", counter(ui, canvas, "Gold", "UI/IconGold", 24, "680"));
  assign("mana", counter(ui, canvas, "Mana", "UI/IconMana", 330, "0"));
  assign("_energy", counter(ui, canvas, "Energy", "UI/IconEnergy", 636, "0"));
  ui.label("Energy Price Caption", canvas, {anchor::kTopLeft, {600, -104}, {150, 40}}, "price",
           kSmallText);
  assign("energyCost", ui.label("Energy Price", canvas, {anchor::kTopLeft, {740, -104}, {120, 40}},
                                "", kSmallText));
  assign("roundsText", ui.label("Round", canvas, {anchor::kTop, {0, -18}, {560, 60}},
                                "Round: Training", kBigText));
  assign("timerText",
         ui.label("Wave Timer", canvas, {anchor::kTop, {0, -80}, {560, 48}}, "", kText));
  assign("_timeToIncome",
         ui.label("Income Timer", canvas, {anchor::kTop, {0, -130}, {560, 40}}, "", kSmallText));
  ui.image("Hit Points Icon", canvas, {anchor::kTopRight, {-190, -24}, {64, 64}}, "UI/IconHeart");
  assign("playerHpText", ui.label("Hit Points", canvas, {anchor::kTopRight, {-24, -24}, {150, 64}},
                                  "30", kBigText));
  assign("score",
         ui.label("Score", canvas, {anchor::kTopRight, {-24, -96}, {360, 48}}, "Score: 0", kText));
  ui.label("Extra Score Caption", canvas, {anchor::kTopRight, {-150, -144}, {200, 36}},
           "Extra:", kSmallText);
  assign("gameExtraScore", ui.label("Extra Score", canvas,
                                    {anchor::kTopRight, {-24, -144}, {120, 36}}, "0", kSmallText));

  // Pop-ups that show themselves when the controller switches them on.
  ObjectRef incomeText;
  const ObjectRef income = popUp(ui, canvas, "Income Pop-up", 180, incomeText);
  hideAfterThreeSeconds(income);
  assign("_IncomeText", income);
  assign("IncomeText", incomeText);
  ObjectRef roundText;
  const ObjectRef round = popUp(ui, canvas, "Round Pop-up", 320, roundText);
  hideAfterThreeSeconds(round);
  assign("_RoundText", round);
  assign("RoundText", roundText);
  const ObjectRef flash = ui.hiddenPanel("Damage Flash", canvas,
                                         {anchor::kCenter, {0, 0}, {1920, 1080}}, "UI/DamageFlash");
  hideAfter(flash, kDamageFlashSeconds);
  assign("dmgPlayerEff", flash);

  // Build mode: a hint while a placement waits for a tap, and the way out of it.
  const ObjectRef hint =
      ui.hiddenPanel("Build Hint", canvas, {anchor::kBottom, {0, 200}, {560, 90}}, "UI/BuildHint");
  ui.label("Build Hint Text", hint, {anchor::kCenter, {0, 0}, {520, 80}}, "Tap a free cell", kText);
  assign("animWantSet", hint);
  const ObjectRef cancel =
      commandButton(ui, canvas, "Cancel Build", {anchor::kBottom, {380, 200}, {180, 90}}, "Cancel",
                    controller, "CancelTower");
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
    const float y = 40 - 140 * static_cast<float>(i);
    const ObjectRef button =
        ui.button(name, canvas, {anchor::kRight, {-24, y}, {210, 120}}, "UI/Button");
    button->getComponent<Button>()->bind(controller.gameObject().ref(),
                                         std::string(GameController::kTypeName),
                                         std::string(kBuyOperations[i]));
    ui.label(name + " Price", button, {anchor::kTop, {0, -8}, {200, 56}},
             std::to_string(kPrices[i]) + " gold", kText);
    const ObjectRef cooldown = ui.label(name + " Cooldown", button,
                                        {anchor::kBottom, {0, 8}, {200, 48}}, "ready", kSmallText);
    assign(kBuyFields[i], button);
    assign("buyButtonText" + std::to_string(i + 1), cooldown);
  }

  // Round bonuses: the token count on its button and the panel that spends them.
  const ObjectRef bonusButton =
      ui.button("Bonus Button", canvas, {anchor::kBottomRight, {-24, 24}, {210, 120}}, "UI/Button");
  bonusButton->getComponent<Button>()->bind(controller.gameObject().ref(),
                                            std::string(GameController::kTypeName), "ButtonBonus");
  ui.label("Bonus Button Text", bonusButton, {anchor::kTop, {0, -8}, {200, 56}}, "Bonus", kText);
  assign("BonusCountText", ui.label("Bonus Count", bonusButton,
                                    {anchor::kBottom, {0, 8}, {200, 48}}, "0", kSmallText));
  const ObjectRef bonus = titledPanel(ui, canvas, "Bonus Panel", {900, 560}, "Choose a bonus");
  assign("BonusPopUp", bonus);
  assign("_BonusAttack", panelLine(ui, bonus, "Attack Bonus", -130, "Attack Bonus: 0%"));
  assign("_BonusSale", panelLine(ui, bonus, "Sale Bonus", -200, "Sale Bonus: 0%"));
  static constexpr std::array<std::string_view, 3> kBonusChoices = {"+15% sale", "+20% attack",
                                                                    "Free tower"};
  for (std::size_t i = 0; i < kBonusChoices.size(); ++i) {
    const float x = -280 + 280 * static_cast<float>(i);
    commandButton(ui, bonus, "Bonus Choice " + std::to_string(i + 1),
                  {anchor::kBottom, {x, 40}, {250, 120}}, std::string(kBonusChoices[i]), controller,
                  "TakeBonus", static_cast<std::int32_t>(i + 1));
  }

  // Pause, progress and game over.
  commandButton(ui, canvas, "Pause Button", {anchor::kTopRight, {-24, -200}, {120, 100}}, "II",
                controller, "PauseGame", 1);
  const ObjectRef pause = titledPanel(ui, canvas, "Pause Panel", {800, 700}, "Paused");
  assign("PausePopUp", pause);
  ui.label("Pause Gems Caption", pause, {anchor::kTop, {-90, -120}, {200, 56}}, "Gems:", kText);
  assign("_gems", ui.label("Pause Gems", pause, {anchor::kTop, {90, -120}, {200, 56}}, "0", kText));
  struct PauseChoice {
    const char* name;
    const char* caption;
    std::int32_t selector;
  };
  static constexpr std::array<PauseChoice, 4> kPauseChoices = {{{"Resume Button", "Resume", 2},
                                                                {"Progress Button", "Progress", 3},
                                                                {"Restart Button", "Restart", 6},
                                                                {"Menu Button", "Main menu", 5}}};
  for (std::size_t i = 0; i < kPauseChoices.size(); ++i) {
    const float y = -210 - 110 * static_cast<float>(i);
    commandButton(ui, pause, kPauseChoices[i].name, {anchor::kTop, {0, y}, {420, 90}},
                  kPauseChoices[i].caption, controller, "PauseGame", kPauseChoices[i].selector);
  }
  const ObjectRef progress = titledPanel(ui, canvas, "Progress Panel", {900, 640}, "Progress");
  ui.label("Progress Text", progress, {anchor::kCenter, {0, 40}, {800, 300}},
           "Kills pay gold and score.\nEvery 100 points of score\nbecome a gem at the end.", kText);
  commandButton(ui, progress, "Progress Close Button", {anchor::kBottom, {0, 40}, {300, 90}},
                "Close", controller, "PauseGame", 4);
  assign("_progress", progress);
  const ObjectRef end = titledPanel(ui, canvas, "Game Over Panel", {1000, 760}, "Game Over");
  assign("EndPopUp", end);
  assign("endScore", panelLine(ui, end, "End Score", -130, ""));
  assign("endExtraScore", panelLine(ui, end, "End Extra Score", -200, ""));
  assign("endTotalMobs", panelLine(ui, end, "End Kills", -270, ""));
  assign("addedGems", panelLine(ui, end, "End Gems Added", -340, ""));
  assign("TotalGemes", panelLine(ui, end, "End Gems Total", -410, ""));
  commandButton(ui, end, "Play Again Button", {anchor::kBottom, {-220, 40}, {380, 100}},
                "Play again", controller, "PauseGame", 6);
  commandButton(ui, end, "End Menu Button", {anchor::kBottom, {220, 40}, {380, 100}}, "Main menu",
                controller, "PauseGame", 7);

  // The tower menu at the left edge: preview, statistics, and its buttons (bound at run time).
  const ObjectRef menu =
      ui.hiddenPanel("Tower Menu", canvas, {anchor::kLeft, {24, 0}, {420, 640}}, "UI/Panel");
  assign("towerMenu", menu);
  const ObjectRef preview = ui.element("Tower Preview", menu, {anchor::kTop, {0, -30}, {200, 200}});
  preview->addComponent<Image>();
  assign("towerImage", preview);
  assign("range", ui.label("Tower Range", menu, {anchor::kTop, {0, -250}, {380, 48}}, "", kText));
  assign("damage", ui.label("Tower Damage", menu, {anchor::kTop, {0, -305}, {380, 48}}, "", kText));
  assign("rate", ui.label("Tower Rate", menu, {anchor::kTop, {0, -360}, {380, 48}}, "", kText));

  // The cell that opens the menu binds these three while the game runs.
  TowerMenuParts parts;
  parts.panel = menu;
  auto menuButton = [&](const std::string& name, const float y, std::string caption) {
    const ObjectRef button =
        ui.button(name, menu, {anchor::kBottom, {0, y}, {360, 76}}, "UI/Button");
    ui.label(name + " Text", button, {anchor::kCenter, {0, 0}, {340, 70}}, std::move(caption),
             kText);
    return button;
  };
  parts.merge = menuButton("Merge Button", 196, "Merge");
  parts.sell = menuButton("Sell Button", 110, "Sell");
  parts.close = menuButton("Close Button", 24, "Close");
  return parts;
}

} // namespace mw
