#pragma once

#include "render/draw_list.h"
#include "render/leading_entries.h"
#include "render/span_rasteriser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw {

// Which parts of a frame show exactly what they showed the frame before, so that their pixels
// can be kept rather than drawn again. The frame is cut into square tiles; a tile is the same
// when the entries reaching it, in order, are the same entries (every field, bit for bit) as
// last time. What changed is given back as runs of neighbouring tiles along a row, to be drawn
// clipped to each run.
class FrameTiles {
public:
  static constexpr int kTileSize = 32;

  // `bounds` holds each entry's pixels (an empty clip: it shows nothing). With `reuse` false,
  // or when the frame's size is new, every tile counts as changed.
  void plan(const DrawList& list, const std::vector<PixelClip>& bounds, int width, int height,
            bool reuse);
  // The same, where an entry also counts as changed when its `drawnAs` (one per entry: how a
  // backend drew it, say from a picture or as shapes) is not what it was.
  void plan(const DrawList& list, const std::vector<PixelClip>& bounds,
            const std::vector<std::uint32_t>& drawnAs, int width, int height, bool reuse);
  void forget();

  // How many entries at the start of the list are those of the list planned before.
  std::size_t sameLeadingEntries() const { return leading_.same(); }
  const std::vector<PixelClip>& changed() const { return changed_; }
  const std::vector<PixelClip>& kept() const { return kept_; }
  std::size_t changedTiles() const { return changedTiles_; }
  // Whether any tile under `box` changed.
  bool changedWithin(const PixelClip& box) const;
  std::size_t tileCount() const { return hashes_.size(); }

private:
  LeadingEntries leading_;
  std::vector<std::uint64_t> hashes_;
  std::vector<std::uint64_t> previous_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> changedFlags_;
  int across_ = 0;
  int down_ = 0;
  std::vector<PixelClip> changed_;
  std::vector<PixelClip> kept_;
  std::size_t changedTiles_ = 0;
};

} // namespace mw
