#pragma once

#include "drivers/web/draw_commands.h"
#include "engine/vector_math.h"
#include "render/draw_list.h"
#include "render/frame_tiles.h"
#include "render/span_rasteriser.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mw {

// Which parts of the canvas a frame paints again. The canvas keeps its pixels between frames,
// and in a match most of them show what they showed the frame before: the board, the towers
// that did not turn, the interface. Only the tiles that changed (see FrameTiles) are painted,
// clipped to those tiles, with the commands that reach them; an enemy walking by no longer
// has everything drawn after it painted again.
class CanvasRepaint {
public:
  // Past this share of the tiles, painting all of it costs less than clipping to them.
  static constexpr double kMostChangedShare = 0.75;

  struct Plan {
    // Paint everything (the regions are then empty).
    bool whole = true;
    // Where to paint: rectangles of whole tiles, in canvas pixels.
    std::vector<PixelClip> regions;
    // The commands to draw, as [from, to) ranges of word offsets.
    std::vector<std::uint32_t> ranges;
  };

  // `firstWord`: where the commands to draw begin, the ones before it being in a kept picture
  // the page lays down first.
  const Plan& plan(const DrawList& list, const DrawCommands& commands, std::uint32_t firstWord,
                   Vec2 canvasSize);
  // Everything, without looking at what changed.
  const Plan& whole(const DrawCommands& commands, std::uint32_t firstWord);
  // The canvas no longer shows the last frame painted (lost and handed back blank): the next
  // frame is painted whole.
  void forget();

private:
  const Plan& wholePlan(const DrawCommands& commands, std::uint32_t firstWord);
  void mergeRegions();

  FrameTiles tiles_;
  Plan plan_;
  // Regions still open below, by their left and right edges.
  std::unordered_map<std::uint64_t, std::size_t> open_;
};

} // namespace mw
