/*
 * Runs short effects on a fixed set of pooled objects. burst and floatText take an object, place
 * it, switch it on and append a Running entry; update ages the entries each frame, then switches
 * off and drops those whose time is up. The active flag marks an object as in use, and entries
 * stay in order of their start, so the front one is the oldest.
 */
#include "game/feedback/effect_pool.h"

#include "engine/render_components.h"
#include "engine/transform.h"
#include "engine/ui_components.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// Growth in steps, so that each burst is drawn from a handful of cached pictures rather than a
// new one every frame.
constexpr float kGrowthSteps = 8;
constexpr float kStartScale = 0.55f;
constexpr float kEndScale = 1.2f;
constexpr float kTextRise = 0.9f;
// The share of a text's life before it starts to fade.
constexpr float kTextHold = 0.55f;

constexpr Color kShadow{40, 24, 8, 200};

// A text and, under it, its shadow: the object's label and its first child's.
std::vector<Label*> textLayers(GameObject& object) {
  std::vector<Label*> layers;
  if (Label* const shadow = object.getComponent<Label>()) {
    layers.push_back(shadow);
  }
  if (GameObject* const child = object.transform().child(0).get()) {
    if (Label* const text = child->getComponent<Label>()) {
      layers.push_back(text);
    }
  }
  return layers;
}

// The share must lie within 0 to 1, or the rounded value may not fit the byte.
std::uint8_t alphaOf(const Color color, const float share) {
  return static_cast<std::uint8_t>(std::lround(static_cast<float>(color.a) * share));
}

} // namespace

void EffectPool::reflect(Reflection& r) {
  r.field("bursts", bursts, kPublic);
  r.field("texts", texts, kPublic);
}

// With no inactive object left, the front entry is erased and its object handed over still active,
// so that the caller's new entry is the one that moves it. Null means no pool, nothing running to
// reuse, or an oldest object that is gone.
GameObject* EffectPool::take(const ObjectList& pool, std::vector<Running>& running) {
  if (!pool) {
    return nullptr;
  }
  for (const ObjectRef& candidate : *pool) {
    GameObject* const object = candidate.get();
    if (object != nullptr && !object->activeSelf()) {
      return object;
    }
  }
  if (running.empty()) {
    return nullptr;
  }
  GameObject* const oldest = running.front().object.get();
  running.erase(running.begin());
  return oldest;
}

void EffectPool::burst(const Vec3 at, const Color color, const float size) {
  GameObject* const object = take(bursts, bursts_);
  if (object == nullptr) {
    return;
  }
  object->transform().setPosition(at);
  object->setActive(true);
  bursts_.push_back({object->ref(), at, color, size, 0});
  // A step of zero ages no entry, but gives the new one its first scale and colour in place of
  // those its last run left.
  advanceBursts(0, world().preferences().reducedMotion);
}

void EffectPool::floatText(const Vec3 at, std::string text, const Color color) {
  GameObject* const object = take(texts, texts_);
  if (object == nullptr) {
    return;
  }
  for (Label* const label : textLayers(*object)) {
    label->text = text;
  }
  object->transform().setPosition(at);
  object->setActive(true);
  texts_.push_back({object->ref(), at, color, 1, 0});
  advanceTexts(0, world().preferences().reducedMotion);
}

void EffectPool::update() {
  const float dt = world().time().unscaledDeltaTime();
  const bool reducedMotion = world().preferences().reducedMotion;
  advanceBursts(dt, reducedMotion);
  advanceTexts(dt, reducedMotion);
}

void EffectPool::advanceBursts(const float dt, const bool reducedMotion) {
  // Returning true drops the entry, also when its object is gone and there is nothing to switch
  // off.
  std::erase_if(bursts_, [&](Running& b) {
    GameObject* const object = b.object.get();
    b.age += dt;
    const float t = b.age / kBurstSeconds;
    if (object == nullptr || t >= 1) {
      if (object != nullptr) {
        object->setActive(false);
      }
      return true;
    }
    // Eased out: fast at first, settling as it fades.
    const float grown = 1 - (1 - t) * (1 - t);
    // At t = 0.5, grown is 0.75 and step 6/8, so the scale is 0.55 + 0.65 * 0.75, about 1.04.
    const float step = std::floor(grown * kGrowthSteps) / kGrowthSteps;
    const float fade = 1 - t;
    const float scale = reducedMotion ? 1 : kStartScale + (kEndScale - kStartScale) * step;
    object->transform().setLocalScale({b.size * scale, b.size * scale, 1});
    if (auto* const sprite = object->getComponent<SpriteRenderer>()) {
      sprite->color = b.color;
      sprite->color.a = alphaOf(b.color, fade);
    }
    return false;
  });
}

void EffectPool::advanceTexts(const float dt, const bool reducedMotion) {
  std::erase_if(texts_, [&](Running& text) {
    GameObject* const object = text.object.get();
    text.age += dt;
    const float t = text.age / kTextSeconds;
    if (object == nullptr || t >= 1) {
      if (object != nullptr) {
        object->setActive(false);
      }
      return true;
    }
    // Eased out like a burst: at t = 0.5 the text has risen 0.675 of its 0.9 units. Adding to the
    // stored start point keeps errors from piling up.
    const float rise = reducedMotion ? 0 : kTextRise * t * (2 - t);
    object->transform().setPosition(text.from + Vec3{0, rise, 0});
    // Full until t = 0.55, then a straight fall to 0 at t = 1; at 0.775 half is left.
    const float fade = t < kTextHold ? 1 : 1 - (t - kTextHold) / (1 - kTextHold);
    const std::vector<Label*> layers = textLayers(*object);
    for (std::size_t i = 0; i < layers.size(); ++i) {
      // The last layer is the text; any under it, its shadow.
      const Color color = i + 1 == layers.size() ? text.color : kShadow;
      layers[i]->color = color;
      layers[i]->color.a = alphaOf(color, fade);
    }
    return false;
  });
}

} // namespace mw
