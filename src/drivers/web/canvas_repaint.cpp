/*
 * Chooses between painting the whole canvas and painting only changed tiles, and lists the command
 * words needed for either. plan() has the tile tracker take in the frame, then collects the
 * commands that touch changed tiles and joins those tiles into rectangles. Both plan() and whole()
 * fill the same plan_ and return a reference to it, so a result holds only until the next call.
 */
#include "drivers/web/canvas_repaint.h"

#include <cmath>

namespace mw {

const CanvasRepaint::Plan& CanvasRepaint::plan(const DrawList& list, const DrawCommands& commands,
                                               const std::uint32_t firstWord,
                                               const Vec2 canvasSize) {
  const auto width = static_cast<int>(std::lround(canvasSize.x));
  const auto height = static_cast<int>(std::lround(canvasSize.y));
  tiles_.plan(list, commands.entryBounds(), commands.entriesFromPictures(), width, height, true);
  const std::size_t changed = tiles_.changedTiles();
  // With 100 tiles, 75 changed ones already mean a whole repaint. A canvas without tiles gives 0
  // >= 0 and is painted whole too.
  if (static_cast<double>(changed) >= kMostChangedShare * static_cast<double>(tiles_.tileCount())) {
    return wholePlan(commands, firstWord);
  }
  plan_.whole = false;
  plan_.regions.clear();
  plan_.ranges.clear();
  if (changed == 0) {
    return plan_;
  }
  const auto wordCount = static_cast<std::uint32_t>(commands.words().size());
  const std::vector<std::uint32_t>& starts = commands.commandStarts();
  const std::vector<PixelClip>& bounds = commands.commandBounds();
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // Commands before `firstWord` are in the kept picture and must not be drawn twice.
    if (starts[i] < firstWord || !tiles_.changedWithin(bounds[i])) {
      continue;
    }
    const std::uint32_t end = i + 1 < starts.size() ? starts[i + 1] : wordCount;
    // Neighbouring commands share one range. With starts 0, 6, 13 and 20 words, drawing the first
    // two gives {0, 13}; drawing the first and last gives {0, 6, 13, 20}.
    if (!plan_.ranges.empty() && plan_.ranges.back() == starts[i]) {
      plan_.ranges.back() = end;
    } else {
      plan_.ranges.insert(plan_.ranges.end(), {starts[i], end});
    }
  }
  mergeRegions();
  return plan_;
}

// The changed runs come a row of tiles at a time; a run right under one as wide joins it, so
// that a column of changed tiles is one rectangle.
void CanvasRepaint::mergeRegions() {
  open_.clear();
  for (const PixelClip& run : tiles_.changed()) {
    // The left edge fills the low half and the right edge the high half. Going through uint32_t
    // first keeps a negative edge from spreading its sign bits into the other half.
    const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(run.left)) |
                              static_cast<std::uint64_t>(static_cast<std::uint32_t>(run.right))
                                  << 32;
    const auto above = open_.find(key);
    // The rows must touch: a run from 32 to 64 extends a region ending at 32, but after a gap it
    // starts a new region, which replaces the old one under this key.
    if (above != open_.end() && plan_.regions[above->second].bottom == run.top) {
      plan_.regions[above->second].bottom = run.bottom;
      continue;
    }
    open_[key] = plan_.regions.size();
    plan_.regions.push_back(run);
  }
}

const CanvasRepaint::Plan& CanvasRepaint::whole(const DrawCommands& commands,
                                                const std::uint32_t firstWord) {
  // This frame is not compared with the tiles' record, so the record is dropped rather than left
  // describing an older frame.
  tiles_.forget();
  return wholePlan(commands, firstWord);
}

const CanvasRepaint::Plan& CanvasRepaint::wholePlan(const DrawCommands& commands,
                                                    const std::uint32_t firstWord) {
  plan_.whole = true;
  plan_.regions.clear();
  plan_.ranges.clear();
  const auto wordCount = static_cast<std::uint32_t>(commands.words().size());
  // When the kept picture holds every command, the ranges stay empty though the canvas is still
  // painted whole.
  if (firstWord < wordCount) {
    plan_.ranges = {firstWord, wordCount};
  }
  return plan_;
}

void CanvasRepaint::forget() {
  tiles_.forget();
}

} // namespace mw
