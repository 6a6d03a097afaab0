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
  // A chime played higher for each tier the merge made, from a source of its own.
  ComponentRef<AudioSource> mergeChime;
  // The board's cells, each carrying its tile controller.
  ObjectList cells;

  // A merge's burst, by the tier it made.
  std::array<Color, 6> tierColors{};
  // The chime's pitch by tier: up the major pentatonic, C D E G A C.
  static constexpr std::array<float, 6> kChimePitches = {1.0f,       1.1224620f, 1.2599210f,
                                                         1.4983071f, 1.6817929f, 2.0f};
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
