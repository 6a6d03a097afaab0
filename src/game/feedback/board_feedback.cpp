#include "game/feedback/board_feedback.h"

#include "engine/transform.h"
#include "engine/world.h"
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
  r.field("haptics", haptics, kPublic);
}

void BoardFeedback::lateUpdate() {
  if (!cells) {
    return;
  }
  // Looking at every cell every frame was a tenth of a whole match's time, for a board that
  // changes a few hundred times a match.
  const BoardState state = boardState();
  if (state == BoardState::AsLastSeen) {
    return;
  }
  const std::vector<ObjectRef>& list = *cells;
  seen_.resize(list.size());
  watched_.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const GameObject* const cell = list[i].get();
    // Objects have gone, but the cell and the one it stood on are still there.
    if (state == BoardState::ObjectsGone && cell != nullptr &&
        (!seen_[i].standing || world().resolve(seen_[i].tower) != nullptr)) {
      continue;
    }
    Watched& watched = watched_[i];
    watched = Watched{};
    watched.cell = list[i].id();
    if (cell == nullptr) {
      continue;
    }
    look(i, *cell);
    watched.tiles = cell->getComponent<TileMapController>();
    if (watched.tiles != nullptr) {
      watched.slot = watched.tiles->Slot.id();
      watched.generatorSlot = watched.tiles->_GeneratorSlot.id();
    }
  }
  watchedCells_ = &list;
  watchedAt_ = world().objectsReleased();
}

// Whether a look at every cell would see what the last one saw: the same cells, each with its
// tile controller (a cell without one is looked at every frame, as one may be added), whose
// slots name the same objects, none of them gone since (a slot that named nothing then names
// nothing for good). When objects have gone, only the cells that saw one of them change.
BoardFeedback::BoardState BoardFeedback::boardState() const {
  const std::vector<ObjectRef>& list = *cells;
  if (watchedCells_ != &list || watched_.size() != list.size()) {
    return BoardState::Changed;
  }
  const bool gone = watchedAt_ != world().objectsReleased();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Watched& w = watched_[i];
    // The controller lives as long as its cell.
    if (w.tiles == nullptr || !(list[i].id() == w.cell) || (gone && !list[i])) {
      return BoardState::Changed;
    }
    if (!(w.tiles->Slot.id() == w.slot) || !(w.tiles->_GeneratorSlot.id() == w.generatorSlot)) {
      return BoardState::Changed;
    }
  }
  return gone ? BoardState::ObjectsGone : BoardState::AsLastSeen;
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
  if (!replaced && !placed) {
    return;
  }
  if (HapticPulses* const buzz = haptics.get()) {
    buzz->pulse();
  }
  EffectPool* const pool = effects.get();
  if (pool == nullptr) {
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
