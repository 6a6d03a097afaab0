#include "game/feedback/hit_point_labels.h"

#include "engine/transform.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/enemies/enemy_controller.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// Where a number's letters are, in world units: the game has no fonts to measure them by, so
// a digit is taken as wide as the widest the page or the desktop draws.
struct Letters {
  Vec2 centre;
  Vec2 half;

  bool meets(const Letters& other) const {
    return std::fabs(centre.x - other.centre.x) < half.x + other.half.x &&
           std::fabs(centre.y - other.centre.y) < half.y + other.half.y;
  }
};

constexpr float kLetterWidth = 0.64f;
constexpr float kLineHeight = 1.2f;
// What a raised number keeps clear of the one it met, in world units.
constexpr float kLineGap = 0.02f;

Letters lettersOf(const Transform& at, const Label& label) {
  const Vec3 centre = at.position();
  const Vec3 scale = at.lossyScale();
  const float size = label.fontSize * std::fabs(scale.y);
  const float across = static_cast<float>(label.text.size()) * kLetterWidth * size;
  return {{centre.x, centre.y}, {across / 2, kLineHeight * size / 2}};
}

} // namespace

HitPointLabels::Home& HitPointLabels::homeOf(const GameObject& label) {
  for (Home& home : homes_) {
    if (home.label.get() == &label) {
      return home;
    }
  }
  const Label* const text = label.getComponent<Label>();
  homes_.push_back(
      {label.ref(), label.transform().localPosition(), text != nullptr ? text->color : Color{}});
  return homes_.back();
}

void HitPointLabels::lateUpdate() {
  std::erase_if(homes_, [](const Home& home) { return !home.label; });
  const WaveSpawner* const waves = spawner.get();
  if (waves == nullptr || !waves->enemyList) {
    return;
  }
  // Those spawned first are nearest the base and keep their place; the later ones make room.
  std::vector<Letters> shown;
  for (const ObjectRef& enemyObject : *waves->enemyList) {
    const GameObject* const enemy = enemyObject.get();
    const EnemyController* const walker = enemy != nullptr && !enemy->isDestroyPending()
                                              ? enemy->getComponent<EnemyController>()
                                              : nullptr;
    Label* const label = walker != nullptr ? walker->hpTextBar.get() : nullptr;
    if (label == nullptr || label->text.empty()) {
      continue;
    }
    GameObject& holder = label->gameObject();
    Transform& place = holder.transform();
    const Home& home = homeOf(holder);
    bool placed = false;
    // Up to just above whatever it meets, a line at a time, at most so many lines.
    const Vec3 parentScale =
        holder.parent() ? holder.parent()->transform().lossyScale() : Vec3{1, 1, 1};
    const float perUnit = parentScale.y != 0 ? 1 / std::fabs(parentScale.y) : 0;
    float raised = 0;
    for (int line = 0; line <= kMostLinesUp && !placed; ++line) {
      place.setLocalPosition({home.position.x, home.position.y + raised, home.position.z});
      const Letters letters = lettersOf(place, *label);
      float clear = 0;
      for (const Letters& other : shown) {
        if (other.meets(letters)) {
          clear = std::max(clear, other.centre.y + other.half.y + letters.half.y + kLineGap -
                                      letters.centre.y);
        }
      }
      if (clear == 0) {
        shown.push_back(letters);
        placed = true;
      }
      raised += clear * perUnit;
    }
    if (!placed) {
      place.setLocalPosition(home.position);
    }
    Color color = home.color;
    color.a = placed ? home.color.a : 0;
    label->color = color;
  }
}

} // namespace mw
