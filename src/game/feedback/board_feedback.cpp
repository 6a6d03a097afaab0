#include "game/feedback/board_feedback.h"

#include "engine/transform.h"
#include "game/board/tile_map_controller.h"
#include "game/board/tower_tags.h"
#include "game/feedback/play_sound.h"
#include "game/match/game_controller.h"

#include <algorithm>

namespace mw {
namespace {

constexpr std::int32_t kVariantsPerTier = kTowerTagCount / kTierCount;
constexpr float kMergeSize = 2.2f;
constexpr float kPlaceSize = 1.3f;

} // namespace

void BoardFeedback::reflect(Reflection& r) {
  r.field("effects", effects, kPublic);
  r.field("mergeSound", mergeSound, kPublic);
  r.field("mergeChime", mergeChime, kPublic);
  r.field("cells", cells, kPublic);
}

void BoardFeedback::lateUpdate() {
  if (!cells) {
    return;
  }
  seen_.resize(cells->size());
  for (std::size_t i = 0; i < cells->size(); ++i) {
    if (const GameObject* const cell = (*cells)[i].get()) {
      look(i, *cell);
    }
  }
}

void BoardFeedback::look(const std::size_t index, const GameObject& cell) {
  const auto* const tiles = cell.getComponent<TileMapController>();
  const GameObject* const building = tiles != nullptr ? tiles->Slot.get() : nullptr;
  const GameObject* const generator = tiles != nullptr ? tiles->_GeneratorSlot.get() : nullptr;
  const GameObject* const standing = building != nullptr ? building : generator;
  Seen& seen = seen_[index];
  const Seen now{standing != nullptr ? standing->ref().id() : ObjectId{}, standing != nullptr};
  const bool replaced = seen.standing && now.standing && !(seen.tower == now.tower);
  const bool placed = !seen.standing && now.standing;
  seen = now;
  EffectPool* const pool = effects.get();
  if (pool == nullptr || (!replaced && !placed)) {
    return;
  }
  const Vec3 at = cell.transform().position() + Vec3{0, 0, -0.5f};
  if (placed) {
    pool->burst(at, kPlaceColor, kPlaceSize);
    return;
  }
  // Only a merge puts one tower in the place of another.
  const std::optional<std::int32_t> tag = towerTagNumber(standing->tag(), kTowerTagCount);
  const std::size_t tier = tag ? static_cast<std::size_t>((*tag - 1) / kVariantsPerTier) : 0;
  pool->burst(at, tierColors[std::min(tier, tierColors.size() - 1)], kMergeSize);
  playSound(mergeSound);
  if (AudioSource* const chime = mergeChime.get()) {
    chime->pitch = kChimePitches[std::min(tier, kChimePitches.size() - 1)];
    chime->play();
  }
}

} // namespace mw
