#include "game/scenes/match_explanations.h"

#include "engine/render_components.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/enemies/enemy_controller.h"
#include "game/feedback/board_feedback.h"
#include "game/feedback/buy_button_faces.h"
#include "game/feedback/figure_tips.h"
#include "game/feedback/haptic_pulses.h"
#include "game/feedback/hud_feedback.h"
#include "game/feedback/purchase_refusals.h"
#include "game/feedback/tower_menu_guide.h"
#include "game/match/game_controller.h"
#include "game/match/pause_on_request.h"
#include "game/scenes/refusal_notice.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/back_requests.h"
#include "game/ui/panel_closer.h"

#include <algorithm>
#include <array>
#include <string>

namespace mw {
namespace {

using namespace ui_size;

constexpr float kSmallIcon = 40;
// Three lines of small text on a timed button.
constexpr float kRow = 45;
constexpr float kGemIcon = 52;

bool isShown(const ObjectRef& object) {
  return object && object->activeSelf();
}

// A gem beside a figure of gems, so that gems never read as the mana of the top bar.
void gemIcon(UiBuilder& ui, const std::string& name, const ObjectRef parent, const UiPlace& place) {
  ui.image(name, parent, place, "UI/IconGem");
}

// What a figure of the top bar means, one line each, in the order the figures are listed.
struct Figure {
  const char* label;
  // How far the touch area reaches left of the label, over its icon or caption.
  float reachLeft;
  // How much of the label's width it leaves out, on the side away from its text.
  float leaveOut;
  const char* explanation;
};

constexpr std::array<Figure, 10> kFigures = {{
    {"Gold", 64, 0, "Gold buys towers. Kills earn it."},
    {"Mana", 64, 0, "Mana buys generators. Tough enemies pay it."},
    {"Energy", 60, 0, "Generators make energy. Sell it for gold."},
    {"Energy Price", 120, 0, "Gold for each energy you sell, this round"},
    {"Round", 0, 200, "The wave you are on, out of 30"},
    {"Wave Timer", 0, 0, "Seconds until the next wave comes"},
    {"Income Timer", 0, 0, "Seconds until your next gold income"},
    {"Score", 0, 150, "Every 100 points becomes a gem at the end"},
    {"Hit Points", 66, 0, "Enemies that get through cost hit points"},
    {"Extra Score", 158, 0, "Extra score: kills after wave 30"},
}};

void buildFigureTips(UiBuilder& ui, const ObjectRef canvas, GameController& controller) {
  SceneWriter& scene = ui.scene();
  const ObjectRef owner = scene.object("Figure Tips");
  auto& tips = owner->addComponent<FigureTips>();
  std::vector<ObjectRef> figures;
  for (const Figure& figure : kFigures) {
    const ObjectRef label = objectNamed(scene.world(), figure.label);
    const auto* const rect = label ? label->getComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
      scene.world().log().write("scene content: no figure " + std::string(figure.label));
      continue;
    }
    // Over the figure and its icon, whatever the label's own anchor: a touch here only tells,
    // so it goes through to whatever else lies under it.
    const float towardsText = (rect->anchor.x - 0.5f) * figure.leaveOut;
    UiPlace place{anchor::kCenter, {-figure.reachLeft / 2 + towardsText, 0}, {0, 0}};
    place.size = {figure.reachLeft - figure.leaveOut, 0};
    place.stretchWidth = place.stretchHeight = true;
    const ObjectRef area = ui.element(std::string(figure.label) + " Tip Area", label, place);
    auto& button = area->addComponent<Button>();
    button.clicksOnPressThrough = true;
    button.bind(owner, std::string(FigureTips::kTypeName), "Explain",
                static_cast<std::int32_t>(figures.size() + 1));
    figures.push_back(label);
    tips.explanations.emplace_back(figure.explanation);
    tips.reachLeft.push_back(figure.reachLeft);
  }
  tips.signExplanation = "Worn out: it goes after the next wave";
  if (const ObjectRef bar = objectNamed(scene.world(), "Top Bar")) {
    tips.barHeight = bar->getComponent<RectTransform>()->size.y;
  }

  const ObjectRef card =
      ui.hiddenPanel("Figure Tip", canvas, {anchor::kTop, {0, 0}, {1000, 100}}, "UI/Tip");
  card->getComponent<Image>()->blocksPointer = false;
  const ObjectRef text =
      ui.label("Figure Tip Text", card, {anchor::kCenter, {0, 0}, {960, 84}}, "", kSmallText);
  card->setSiblingIndex(controller._IncomeText->siblingIndex());

  // Over a generator, in the board's own units: about the size of the enemies' hit points.
  const ObjectRef signCard = scene.object("Wear Sign Tip");
  signCard->addComponent<RectTransform>().size = {6.6f, 0.8f};
  auto& signImage = signCard->addComponent<Image>();
  signImage.sprite = scene.world().resources().load<Sprite>("UI/Tip");
  signImage.blocksPointer = false;
  const ObjectRef signText = scene.object("Wear Sign Tip Text", signCard);
  signText->addComponent<RectTransform>().size = {6.3f, 0.7f};
  signText->addComponent<Label>().fontSize = 0.4f;
  signCard->setActive(false);

  scene.set(tips, "figures", figures);
  scene.set(tips, "card", card);
  scene.set(tips, "cardText", text);
  scene.set(tips, "signCard", signCard);
  scene.set(tips, "signCardText", signText);
}

// On each timed button: what it calls, what it takes and what the enemy pays when killed, in
// place of the price and the cooldown figure (which the controller keeps writing, and which
// only ever showed "ready" or the last second of a cooldown: the button is gone while it cools
// down). Where a button is away, how long until it is back.
void buildBuyButtonFaces(UiBuilder& ui, const ObjectRef canvas, GameController& controller,
                         const Balance& balance) {
  SceneWriter& scene = ui.scene();
  auto& faces = scene.object("Buy Button Faces")->addComponent<BuyButtonFaces>();
  scene.set(faces, "controller", controller.gameObject().ref());
  const std::array<ObjectRef, kBuyButtonCount> buttons = {
      controller.buyButton25, controller.buyButton50, controller.buyButton100};
  static constexpr std::array<std::string_view, kBuyButtonCount> kAway = {"away1", "away2",
                                                                          "away3"};
  static constexpr std::array<std::string_view, kBuyButtonCount> kAwayText = {
      "awayText1", "awayText2", "awayText3"};
  for (std::size_t i = 0; i < kBuyButtonCount; ++i) {
    const ObjectRef button = buttons[i];
    if (!button) {
      continue;
    }
    const std::string name = button->name();
    deactivate(objectNamed(scene.world(), name + " Price"));
    if (Label* const cooldown = controller.buyButtonText[i].get()) {
      cooldown->gameObject().setActive(false);
    }
    ui.label(name + " Calls", button, {anchor::kTop, {0, -3}, {174, kRow}}, "Enemy", kSmallText);
    const auto row = [&](const std::string& what, const float y, std::string amount,
                         const std::string_view icon) {
      ui.label(name + " " + what, button, {anchor::kTop, {-31, y}, {110, kRow}}, std::move(amount),
               kSmallText, TextAlign::Right);
      ui.image(name + " " + what + " Icon", button,
               {anchor::kTop, {50, y - (kRow - kSmallIcon) / 2}, {kSmallIcon, kSmallIcon}}, icon);
    };
    row("Takes", -3 - kRow, "\u2212" + std::to_string(balance.buyButtonGold[i]), "UI/IconGold");
    row("Pays", -3 - 2 * kRow, "+" + std::to_string(balance.superMana[i]), "UI/IconMana");

    const ObjectRef away =
        ui.element(name + " Away", canvas, {anchor::kTopRight, {0, 0}, {190, 140}});
    const ObjectRef awayText =
        ui.label(name + " Away Text", away, {anchor::kCenter, {0, 0}, {174, 120}}, "", kSmallText);
    away->setActive(false);
    away->setSiblingIndex(controller._IncomeText->siblingIndex());
    scene.set(faces, kAway[i], away);
    scene.set(faces, kAwayText[i], awayText);
  }
}

// The tower menu names the tower it shows and what each of its figures is; the tower's reach
// shows on the board while the menu is open.
void buildTowerMenuGuide(UiBuilder& ui, const TowerMenuParts& menu, GameController& controller) {
  SceneWriter& scene = ui.scene();
  auto& guide = scene.object("Tower Menu Guide")->addComponent<TowerMenuGuide>();
  scene.set(guide, "controller", controller.gameObject().ref());
  scene.set(guide, "cells", scene.world().findAllWithTag("TowerCell"));
  scene.set(
      guide, "title",
      ui.label("Tower Menu Title", menu.panel, {anchor::kTop, {0, -176}, {500, 100}}, "", kText));
  const std::pair<const char*, float> captions[] = {
      {"damage", -284}, {"s per shot", -342}, {"range", -400}};
  for (const auto& [caption, y] : captions) {
    ui.label(std::string("Tower Menu Caption ") + caption, menu.panel,
             {anchor::kTopRight, {-24, y}, {290, 60}}, caption, kSmallText, TextAlign::Right);
  }
  const ObjectRef ring = scene.object("Tower Range Ring");
  auto& ringSprite = ring->addComponent<SpriteRenderer>();
  ringSprite.sprite = scene.world().resources().load<Sprite>("Effects/RangeRing");
  // Over the cells, under the towers and what they shoot.
  ringSprite.sortingOrder = 15;
  ring->setActive(false);
  scene.set(guide, "rangeRing", ring);
}

// The bonus panel's way out: the token stays for later.
ObjectRef buildBonusPanelClose(UiBuilder& ui, GameController& controller) {
  SceneWriter& scene = ui.scene();
  const ObjectRef owner = scene.object("Bonus Panel Closer");
  auto& closer = owner->addComponent<PanelCloser>();
  scene.clickSound(owner);
  scene.set(closer, "panel", controller.BonusPopUp);
  const ObjectRef button = ui.button("Bonus Close Button", controller.BonusPopUp,
                                     {anchor::kTopRight, {-24, -24}, {200, kControl}}, "UI/Button");
  ui.label("Bonus Close Button Text", button, {anchor::kCenter, {0, 0}, {176, 110}}, "Close",
           kText);
  button->getComponent<Button>()->bind(owner, std::string(PanelCloser::kTypeName), "Close");
  // Under the panel's title and lines, whose rects reach the corner and whose words do not.
  button->setSiblingIndex(0);
  // The title keeps clear of the corner, however long its words are in the player's language.
  if (const ObjectRef title = objectNamed(scene.world(), "Bonus Panel Title")) {
    if (auto* const rect = title->getComponent<RectTransform>()) {
      rect->size.x = std::min(rect->size.x, 1040 - 2 * (200 + 24 + 16.0f));
    }
  }
  return button;
}

void buildMatchBackRequests(SceneWriter& scene, const MatchExplanationParts& parts,
                            const ObjectRef bonusClose) {
  const World& world = scene.world();
  GameController& controller = parts.controller;
  auto& back = scene.object("Back Requests")->addComponent<BackRequests>();
  back.join(controller.BonusPopUp, bonusClose);
  back.join(controller._progress, objectNamed(world, "Progress Close Button"));
  const ObjectRef resume = objectNamed(world, "Resume Button");
  const ObjectRef end = controller.EndPopUp;
  back.join(
      controller.PausePopUp, [resume, end] { return !isShown(end) && isShown(resume); },
      [resume] { resume->getComponent<Button>()->click(); });
  // The game-over panel waits for its own buttons.
  back.join(
      end, [] { return false; }, [] {});
  back.join(parts.towerMenu.panel, parts.towerMenu.close);
  if (auto* const tips = objectNamed(world, "Figure Tips")->getComponent<FigureTips>()) {
    const ComponentRef<FigureTips> tipsRef(tips);
    for (const ObjectRef& card : {tips->card, tips->signCard}) {
      back.join(
          card, [] { return true; },
          [tipsRef] {
            if (FigureTips* const t = tipsRef.get()) {
              t->Hide();
            }
          });
    }
  }
  const ComponentRef<PauseOnRequest> pause(&parts.pauseOnRequest);
  back.whenNothingOpen([pause] {
    if (PauseOnRequest* const p = pause.get()) {
      p->request();
    }
  });
}

// The buzz of the match's feedback, where the device can.
void buildHaptics(SceneWriter& scene) {
  const World& world = scene.world();
  const ObjectRef haptics = scene.object("Haptics");
  haptics->addComponent<HapticPulses>();
  const ObjectRef feedback = objectNamed(world, "Match Feedback");
  if (feedback) {
    scene.set(*feedback->getComponent<HudFeedback>(), "haptics", haptics);
    scene.set(*feedback->getComponent<BoardFeedback>(), "haptics", haptics);
  }
  if (const ObjectRef refusals = objectNamed(world, "Purchase Refusals")) {
    scene.set(*refusals->getComponent<PurchaseRefusals>(), "haptics", haptics);
  }
}

} // namespace

void buildMatchExplanations(SceneWriter& scene, const MatchExplanationParts& parts) {
  UiBuilder ui(scene);
  GameController& controller = parts.controller;
  // Between each caption and its number.
  gemIcon(ui, "Pause Gems Icon", controller.PausePopUp,
          {anchor::kTop, {-29, -134}, {kGemIcon, kGemIcon}});
  gemIcon(ui, "End Gems Total Icon", controller.EndPopUp,
          {anchor::kTop, {94, -396}, {kGemIcon, kGemIcon}});
  buildFigureTips(ui, parts.canvas, controller);
  buildBuyButtonFaces(ui, parts.canvas, controller, parts.balance);
  buildTowerMenuGuide(ui, parts.towerMenu, controller);
  const ObjectRef bonusClose = buildBonusPanelClose(ui, controller);
  buildMatchBackRequests(scene, parts, bonusClose);
  buildHaptics(scene);
}

std::string_view figureExplanation(const std::string_view label) {
  for (const Figure& figure : kFigures) {
    if (figure.label == label) {
      return figure.explanation;
    }
  }
  return {};
}

} // namespace mw
