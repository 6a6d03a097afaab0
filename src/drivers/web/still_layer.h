#pragma once

#include "drivers/web/draw_commands.h"
#include "engine/vector_math.h"
#include "render/leading_entries.h"

#include <cstddef>
#include <cstdint>

namespace mw {

// Lets the page keep the unchanging start of a frame as a picture. Most of a match's frame is
// the board drawn exactly as the frame before (the camera rests, the board does not move), and
// the page's cost is the number of shapes it fills, so a kept picture of that part, copied in
// one call, leaves only the towers, enemies and interface to draw.
//
// Each frame the page is told which of three to do: draw everything; keep the first `words`
// words of commands as the picture (drawing them into it), then draw the rest; or reuse the
// picture it keeps and draw the rest. A start is kept once its entries came out as the same
// commands in two frames in a row, letters of their texts included (see LeadingEntries), and
// only when it is worth a picture: at least kLeastKept words.
class StillLayer {
public:
  static constexpr std::uint32_t kLeastKept = 2048;

  enum class Action : std::uint32_t { DrawAll = 0, Keep = 1, Reuse = 2 };
  struct Plan {
    Action action = Action::DrawAll;
    std::uint32_t words = 0;
  };

  Plan plan(const DrawCommands& frame, Vec2 canvasSize);
  // The page lost its picture (a resized or reset canvas): the next frame starts afresh.
  void forget();

private:
  LeadingEntries leading_;
  // The entries and words of commands the picture holds; none while nothing is kept.
  std::size_t keptEntries_ = 0;
  std::uint32_t keptWords_ = 0;
  Vec2 keptSize_;
};

} // namespace mw
