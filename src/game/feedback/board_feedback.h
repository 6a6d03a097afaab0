#pragma once

#include "engine/audio.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/feedback/effect_pool.h"
#include "game/feedback/haptic_pulses.h"

#include <array>
#include <vector>

namespace mw {

class TileMapController;

// What the board's cells show of what was built on them: a burst in the new tier's colour when
// two towers merge, with a sound, and a small puff where a tower or generator is placed; both
// with a buzz.
class BoardFeedback final : public ComponentOf<BoardFeedback> {
public:
  static constexpr std::string_view kTypeName = "BoardFeedback";

  void reflect(Reflection& r) override;
  void lateUpdate() override;

  ComponentRef<EffectPool> effects;
  ComponentRef<AudioSource> mergeSound;
  ComponentRef<HapticPulses> haptics;
  // The board's cells, each carrying its tile controller.
  ObjectList cells;

  // A merge's burst, by the tier it made.
  std::array<Color, 6> tierColors{};
  static constexpr Color kPlaceColor{235, 225, 200, 200};

private:
  struct Seen {
    ObjectId tower;
    bool standing = false;
  };
  // What a cell held when it was last looked at.
  struct Watched {
    ObjectId cell;
    const TileMapController* tiles = nullptr;
    ObjectId slot;
    ObjectId generatorSlot;
  };
  enum class BoardState { AsLastSeen, ObjectsGone, Changed };
  BoardState boardState() const;
  void look(std::size_t index, const GameObject& cell);

  std::vector<Seen> seen_;
  std::vector<Watched> watched_;
  const std::vector<ObjectRef>* watchedCells_ = nullptr;
  std::uint64_t watchedAt_ = 0;
};

} // namespace mw
