/*
 * Builds the objects that show and sound what happens in a match, and wires them to the match
 * controller and the templates. buildMatchFeedback runs first the sounds and the effect pool,
 * because the enemy templates, the HUD and board watchers and the refusal notice are then handed
 * references to them. Components receive their references by field name through the scene writer,
 * while sounds are assigned directly. The controller's own interface must exist by then: the
 * refusals and tips look buttons up by name and take their place among the siblings from its
 * income pop-up.
 */
#include "game/scenes/match_feedback_scene.h"

#include "engine/render_components.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/art/palette.h"
#include "game/board/generator.h"
#include "game/feedback/beam_fade.h"
#include "game/feedback/board_feedback.h"
#include "game/feedback/effect_pool.h"
#include "game/feedback/enemy_feedback.h"
#include "game/feedback/first_match_tips.h"
#include "game/feedback/hud_feedback.h"
#include "game/feedback/purchase_refusals.h"
#include "game/feedback/wear_warning.h"
#include "game/match/game_controller.h"
#include "game/scenes/refusal_notice.h"
#include "game/scenes/scene_writer.h"
#include "game/scenes/ui_builder.h"

#include <array>
#include <string>

namespace mw {
namespace {

using namespace ui_size;

// Both pools are made once at these sizes, and nothing here adds to them later.
constexpr int kBursts = 24;
constexpr int kTexts = 16;
// Over the enemies, towers and their shots.
constexpr std::int32_t kBurstOrder = 40;
constexpr float kTextSize = 0.7f;

// The fields share one type and buildSounds fills them by position, so a new or moved field needs
// the same change in its return list; a mismatch would still compile and play the wrong sound.
struct Sounds {
  ComponentRef<AudioSource> kill;
  ComponentRef<AudioSource> coins;
  ComponentRef<AudioSource> merge;
  ComponentRef<AudioSource> wave;
  ComponentRef<AudioSource> baseHit;
  ComponentRef<AudioSource> gameOver;
  ComponentRef<AudioSource> refused;
};

// One object for each sound, so that each counts its own plays.
Sounds buildSounds(SceneWriter& scene) {
  const ObjectRef root = scene.object("Feedback Sounds");
  const auto sound = [&](const std::string& name, const std::string_view clip) {
    return ComponentRef<AudioSource>(&scene.sound(scene.object(name, root), clip));
  };
  return {sound("Kill Sound", "Sounds/kill"),         sound("Coins Sound", "Sounds/coins"),
          sound("Merge Sound", "Sounds/merge"),       sound("Wave Sound", "Sounds/wave_start"),
          sound("Base Hit Sound", "Sounds/base_hit"), sound("Game Over Sound", "Sounds/game_over"),
          sound("Refused Sound", "Sounds/refused")};
}

// Makes each burst and reward text up front and switched off, then gives the pool both lists. The
// returned reference is to the component on the "Effects" object, from which callers take the
// object reference that they wire elsewhere.
EffectPool& buildEffectPool(SceneWriter& scene) {
  const ObjectRef root = scene.object("Effects");
  auto& pool = root->addComponent<EffectPool>();
  std::vector<ObjectRef> bursts;
  for (int i = 0; i < kBursts; ++i) {
    const ObjectRef burst = scene.object("Burst " + std::to_string(i + 1), root);
    auto& sprite = burst->addComponent<SpriteRenderer>();
    sprite.sprite = scene.world().resources().load<Sprite>("Effects/Burst");
    sprite.sortingOrder = kBurstOrder;
    burst->setActive(false);
    bursts.push_back(burst);
  }
  std::vector<ObjectRef> texts;
  for (int i = 0; i < kTexts; ++i) {
    // A dark copy a little below and right, so that gold reads on sand and grass alike.
    const ObjectRef shadow = scene.object("Reward Text " + std::to_string(i + 1), root);
    shadow->addComponent<RectTransform>().size = {2, 0.8f};
    shadow->addComponent<Label>().fontSize = kTextSize;
    // The face is a child of the shadow, so switching or moving the shadow carries both. Its
    // offset is up and to the left, which leaves the dark copy showing below and right.
    const ObjectRef text = scene.object("Reward Text " + std::to_string(i + 1) + " Face", shadow);
    text->transform().setLocalPosition({-0.035f, 0.035f, -0.01f});
    text->addComponent<RectTransform>().size = {2, 0.8f};
    text->addComponent<Label>().fontSize = kTextSize;
    shadow->setActive(false);
    // Only the shadow is listed, so whoever writes a reward has to reach the face through it and
    // set both labels.
    texts.push_back(shadow);
  }
  scene.set(pool, "bursts", bursts);
  scene.set(pool, "texts", texts);
  return pool;
}

// Gathers wave, special and boss templates into one copied list, leaving the caller's lists as
// they were, and adds the feedback to the templates themselves. Each template must exist, as none
// is checked for null here.
void addEnemyFeedback(SceneWriter& scene, const EnemyTemplates& enemies, EffectPool& pool,
                      const Sounds& sounds) {
  std::vector<ObjectRef> all = enemies.waves;
  all.insert(all.end(), enemies.special.begin(), enemies.special.end());
  all.push_back(enemies.boss);
  for (const ObjectRef& enemy : all) {
    auto& feedback = enemy->addComponent<EnemyFeedback>();
    scene.set(feedback, "effects", pool.gameObject().ref());
    feedback.killSound = sounds.kill;
  }
}

void addBeamFades(const TowerTemplates& towers) {
  for (const std::vector<ObjectRef>& tier : towers.tiers) {
    for (const ObjectRef& tower : tier) {
      // A tier may have empty slots, and only towers that draw their shot with a line have a beam
      // to fade.
      if (tower && tower->getComponent<LineRenderer>() != nullptr) {
        tower->addComponent<BeamFade>();
      }
    }
  }
}

void addWearSign(SceneWriter& scene, const ObjectRef generatorTemplate) {
  const ObjectRef sign = scene.templateObject("Wear Sign", "Untagged", generatorTemplate);
  sign->transform().setLocalPosition({0.38f, 0.42f, -0.2f});
  auto& sprite = sign->addComponent<SpriteRenderer>();
  sprite.sprite = scene.world().resources().load<Sprite>("Effects/WearSign");
  sprite.size = {0.5f, 0.5f};
  sprite.sortingOrder = 7;
  // The sign starts fully transparent but active, unlike the pooled effects, which start switched
  // off.
  sprite.color.a = 0;
  auto& warning = sign->addComponent<WearWarning>();
  scene.set(warning, "generator", generatorTemplate);
}

// Sets up the notice and tells it, for each button, which purse to read and how to judge a refusal
// from the amounts before and after a press.
void buildRefusals(SceneWriter& scene, UiBuilder& ui, const ObjectRef canvas,
                   GameController& controller, const Sounds& sounds) {
  PurchaseRefusals& refusals =
      buildRefusalNotice(ui, canvas, {anchor::kBottom, {0, 340}, {620, 110}}, sounds.refused);

  // The readers and conditions outlive this function, so they hold a checked reference; with the
  // controller gone, a purse reads as 0.
  const ComponentRef<GameController> c(&controller);
  const auto gold = [c] { return c ? c->goldCoins() : 0; };
  const auto mana = [c] { return c ? c->manaCoins() : 0; };
  const auto energy = [c] { return c ? c->energyCoins() : 0; };
  // Choosing a building spends nothing until it is placed: a refused choice leaves too little.
  const auto shortOf = [](const std::int32_t cost) {
    // The cost is captured by value when the scene is built. With a cost of 100, 99 left counts as
    // refused and 100 does not.
    return [cost](std::int32_t, const std::int32_t after) { return after < cost; };
  };
  const World& world = scene.world();
  refusals.watch(buttonNamed(world, "Build Tower"), gold, shortOf(controller.towerCost()),
                 "Not enough gold");
  refusals.watch(buttonNamed(world, "Build Big Tower"), gold, shortOf(controller.bigTowerCost()),
                 "Not enough gold");
  refusals.watch(buttonNamed(world, "Build Generator"), mana, shortOf(controller.generatorCost()),
                 "Not enough mana");
  refusals.watch(
      buttonNamed(world, "Sell Energy"), energy,
      [](const std::int32_t before, const std::int32_t after) { return before == 0 && after == 0; },
      "No energy to sell");
  // A timed button that sold its enemy goes away until its cooldown ends.
  static constexpr std::array<std::pair<std::string_view, std::int32_t>, 3> kBuyButtons = {
      {{"Buy Button 25", 25}, {"Buy Button 50", 50}, {"Buy Button 100", 100}}};
  for (const auto& [name, price] : kBuyButtons) {
    const ComponentRef<Button> button = buttonNamed(world, name);
    refusals.watch(
        button, gold,
        [button, price = price](std::int32_t, const std::int32_t after) {
          // A low purse alone proves nothing here: 60 gold less a price of 50 leaves 10, which is
          // below 50 though the purchase worked. The button still being shown is what marks the
          // refusal.
          return after < price && button && button->gameObject().activeSelf();
        },
        "Not enough gold");
  }
  refusals.notice->setSiblingIndex(controller._IncomeText->siblingIndex());
}

struct TipText {
  const char* name;
  const char* text;
  // The tip's right edge from the window's, and the buttons its arrows point at.
  float right;
  // Names of scene objects, looked up when the tips are built; an empty list gives a tip without
  // arrows.
  std::vector<std::string_view> pointsAt;
};

void buildTips(SceneWriter& scene, UiBuilder& ui, const ObjectRef canvas,
               GameController& controller) {
  // Room for three lines.
  static constexpr float kWidth = 700;
  static constexpr float kHeight = 168;
  // Above the build bar, clear of the timed buttons down the right edge.
  static constexpr float kBottom = 196;
  static constexpr Vec2 kArrow{56, 40};
  const TipText kTips[] = {
      {"Tip Build Tower",
       "Tap Tower, then a free cell,\nto build your first tower",
       -760,
       {"Build Tower"}},
      {"Tip Merge", "Two towers alike? Tap one,\nthen Merge for a stronger one", -760, {}},
      {"Tip Sell Energy",
       "A Generator makes energy:\nSell energy turns it into gold",
       -222,
       {"Build Generator", "Sell Energy"}},
  };
  const ObjectRef owner = scene.object("First Match Tips");
  auto& tips = owner->addComponent<FirstMatchTips>();
  std::vector<ObjectRef> made;
  for (const TipText& t : kTips) {
    const ObjectRef tip = ui.button(
        t.name, canvas, {anchor::kBottomRight, {t.right, kBottom}, {kWidth, kHeight}}, "UI/Tip");
    auto& button = *tip->getComponent<Button>();
    // Together with the image not blocking the pointer, this lets one press dismiss the tip and
    // still reach what lies under it.
    button.clicksOnPressThrough = true;
    button.bind(owner, std::string(FirstMatchTips::kTypeName), "Dismiss");
    tip->getComponent<Image>()->blocksPointer = false;
    ui.label(std::string(t.name) + " Text", tip,
             {anchor::kCenter, {0, 0}, {kWidth - 40, kHeight - 20}}, t.text, kSmallText);
    // Both the tip and the build bar hang from the window's lower right corner.
    const float tipLeft = t.right - kWidth;
    int arrows = 0;
    for (const std::string_view target : t.pointsAt) {
      const ObjectRef pointed = objectNamed(scene.world(), target);
      const auto* const rect = pointed ? pointed->getComponent<RectTransform>() : nullptr;
      // A missing target costs only its arrow, and the arrow numbers stay consecutive because they
      // count up only when one is made.
      if (rect == nullptr) {
        continue;
      }
      // Positions are measured leftwards from the window's right edge, so they are negative.
      // "Build Tower" at -990 and 214 wide has its middle at -1097; its tip starts at -760 - 700 =
      // -1460, so the 56 wide arrow begins at 363 - 28 = 335 within the tip. Vertically it hangs
      // below the tip, overlapping it by 6.
      const float middle = rect->anchoredPosition.x - rect->size.x / 2;
      const ObjectRef arrow =
          ui.image(std::string(t.name) + " Arrow " + std::to_string(++arrows), tip,
                   {anchor::kBottomLeft, {middle - tipLeft - kArrow.x / 2, -kArrow.y + 6}, kArrow},
                   "UI/TipArrow");
      arrow->getComponent<Image>()->blocksPointer = false;
    }
    tip->setActive(false);
    tip->setSiblingIndex(controller._IncomeText->siblingIndex());
    made.push_back(tip);
  }
  scene.set(tips, "controller", controller.gameObject().ref());
  scene.set(tips, "tips", made);
}

} // namespace

void buildMatchFeedback(SceneWriter& scene, const MatchFeedbackParts& parts) {
  UiBuilder ui(scene);
  const Sounds sounds = buildSounds(scene);
  EffectPool& pool = buildEffectPool(scene);
  addEnemyFeedback(scene, parts.enemies, pool, sounds);
  addBeamFades(parts.towers);
  addWearSign(scene, parts.generatorTemplate);

  const ObjectRef watcher = scene.object("Match Feedback");
  auto& hud = watcher->addComponent<HudFeedback>();
  scene.set(hud, "controller", parts.controller.gameObject().ref());
  scene.set(hud, "effects", pool.gameObject().ref());
  const ObjectRef path = parts.level.path;
  // The path's last child serves as the base point, so the order of the children matters: with 8
  // points it is child 7. An empty path leaves the field unset.
  const int points = path->transform().childCount();
  if (points > 0) {
    scene.set(hud, "basePoint", path->transform().child(points - 1));
  }
  hud.baseHitSound = sounds.baseHit;
  hud.waveSound = sounds.wave;
  hud.coinsSound = sounds.coins;
  hud.gameOverSound = sounds.gameOver;

  auto& board = watcher->addComponent<BoardFeedback>();
  scene.set(board, "effects", pool.gameObject().ref());
  scene.set(board, "cells", scene.world().findAllWithTag("TowerCell"));
  board.mergeSound = sounds.merge;
  namespace p = palette;
  board.tierColors = {p::kWhite,     p::kHealthLight, p::kManaLight,
                      p::kGoldLight, p::kPortalLight, p::kFlashOuter};

  buildRefusals(scene, ui, parts.canvas, parts.controller, sounds);
  buildTips(scene, ui, parts.canvas, parts.controller);
}

} // namespace mw
