#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/vector_math.h"
#include "game/enemies/wave_spawner.h"

#include <vector>

namespace mw {

// Keeps the hit points over enemies readable where they bunch (a bought special enemy walking
// with a wave's, a crowd at a bend): each number that would run into one nearer the base goes
// up a line or two, and where even that is taken it hides behind the front one until it has
// room again. What each label says stays as its enemy wrote it; only where it shows changes.
class HitPointLabels final : public ComponentOf<HitPointLabels> {
public:
  static constexpr std::string_view kTypeName = "HitPointLabels";

  void lateUpdate() override;

  ComponentRef<WaveSpawner> spawner;

  // How many lines a number may go up before it hides.
  static constexpr int kMostLinesUp = 2;

private:
  // A label as its enemy's template placed it.
  struct Home {
    ObjectRef label;
    Vec3 position;
    Color color;
  };
  // Where a number's letters are, in world units.
  struct Letters {
    Vec2 centre;
    Vec2 half;

    bool meets(const Letters& other) const;
  };
  // Homes come in the order their enemies do, so the next one is most often at `next`.
  Home& homeOf(const GameObject& label, std::size_t& next);
  // How far `letters` would have to go up to clear every number placed so far; 0 when it
  // meets none of them.
  float clearance(const Letters& letters) const;
  void place(const Letters& letters);

  std::vector<Home> homes_;
  // The numbers placed so far this frame, by the height of their centres, so that only those
  // near enough in height are tried: the numbers are wide and short, and the road runs in
  // rows, so a crowd met each of its others every frame. Kept, room and all, from frame to
  // frame.
  std::vector<Letters> placed_;
  // The tallest half of them.
  float tallestHalf_ = 0;
  // Whether one of them stands nowhere (not at a finite height), which no order sorts: every
  // number placed after it is then tried against all of them.
  bool unordered_ = false;
};

} // namespace mw
