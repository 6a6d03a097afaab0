#include "game/feedback/hit_point_labels.h"

#include "engine/transform.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/enemies/enemy_controller.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// The game has no fonts to measure numbers by, so a digit is taken as wide as the widest the
// page or the desktop draws.
constexpr float kLetterWidth = 0.64f;
constexpr float kLineHeight = 1.2f;
// What a raised number keeps clear of the one it met, in world units.
constexpr float kLineGap = 0.02f;

} // namespace

bool HitPointLabels::Letters::meets(const Letters& other) const {
  return std::fabs(centre.x - other.centre.x) < half.x + other.half.x &&
         std::fabs(centre.y - other.centre.y) < half.y + other.half.y;
}

HitPointLabels::Home& HitPointLabels::homeOf(const GameObject& label, std::size_t& next) {
  for (std::size_t looked = 0, at = next; looked < homes_.size(); ++looked, ++at) {
    at = at < homes_.size() ? at : 0;
    if (homes_[at].label.get() == &label) {
      next = at + 1;
      return homes_[at];
    }
  }
  const Label* const text = label.getComponent<Label>();
  homes_.push_back(
      {label.ref(), label.transform().localPosition(), text != nullptr ? text->color : Color{}});
  next = homes_.size();
  return homes_.back();
}

float HitPointLabels::clearance(const Letters& letters) const {
  // Those further up or down than both halves meet nothing; the reach is widened by far
  // more than a rounding at any height, so that every one that meets is tried. The largest
  // of what they ask is the same in any order.
  const float reach =
      (letters.half.y + tallestHalf_) * 1.0625f + 0.0625f + std::fabs(letters.centre.y) * 0x1p-20f;
  const float from = letters.centre.y - reach;
  const float to = letters.centre.y + reach;
  const bool ordered = !unordered_ && std::isfinite(from) && std::isfinite(to);
  const auto first =
      ordered ? std::lower_bound(placed_.begin(), placed_.end(), from,
                                 [](const Letters& l, const float y) { return l.centre.y < y; })
              : placed_.begin();
  float clear = 0;
  for (auto other = first; other != placed_.end(); ++other) {
    if (ordered && other->centre.y > to) {
      break;
    }
    if (other->meets(letters)) {
      clear = std::max(clear, other->centre.y + other->half.y + letters.half.y + kLineGap -
                                  letters.centre.y);
    }
  }
  return clear;
}

void HitPointLabels::place(const Letters& letters) {
  tallestHalf_ = std::max(tallestHalf_, letters.half.y);
  if (unordered_ || !std::isfinite(letters.centre.y) || !std::isfinite(tallestHalf_)) {
    unordered_ = true;
    placed_.push_back(letters);
    return;
  }
  const auto at = std::upper_bound(placed_.begin(), placed_.end(), letters.centre.y,
                                   [](const float y, const Letters& l) { return y < l.centre.y; });
  placed_.insert(at, letters);
}

void HitPointLabels::lateUpdate() {
  std::erase_if(homes_, [](const Home& home) { return !home.label; });
  const WaveSpawner* const waves = spawner.get();
  if (waves == nullptr || !waves->enemyList) {
    return;
  }
  placed_.clear();
  tallestHalf_ = 0;
  unordered_ = false;
  std::size_t nextHome = 0;
  // Those spawned first are nearest the base and keep their place; the later ones make room.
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
    Transform& at = holder.transform();
    const Home& home = homeOf(holder, nextHome);
    // Up to just above whatever it meets, a line at a time, at most so many lines; each place
    // is tried where the number would stand, and the number goes to the one it keeps.
    const Vec3 parentScale =
        holder.parent() ? holder.parent()->transform().lossyScale() : Vec3{1, 1, 1};
    const float perUnit = parentScale.y != 0 ? 1 / std::fabs(parentScale.y) : 0;
    const float size = label->fontSize * std::fabs(at.lossyScale().y);
    const float across = static_cast<float>(label->text.size()) * kLetterWidth * size;
    const Vec2 half{across / 2, kLineHeight * size / 2};
    Vec3 kept = home.position;
    bool placed = false;
    float raised = 0;
    for (int line = 0; line <= kMostLinesUp && !placed; ++line) {
      const Vec3 tried{home.position.x, home.position.y + raised, home.position.z};
      const Vec3 centre = at.positionAt(tried);
      const Letters letters{{centre.x, centre.y}, half};
      const float clear = clearance(letters);
      if (clear == 0) {
        place(letters);
        kept = tried;
        placed = true;
      }
      raised += clear * perUnit;
    }
    at.setLocalPosition(kept);
    Color color = home.color;
    color.a = placed ? home.color.a : 0;
    label->color = color;
  }
}

} // namespace mw
