/*
 * Hashes, for each tile, the entries whose bounds reach it, and compares the result with the last
 * call's to sort the tiles into changed and kept runs. The entries' words come from
 * LeadingEntries, which also counts the unchanged entries at the start of the list. Each plan
 * leaves its hashes and size for the next, so "changed" means changed since the last plan.
 */
#include "render/frame_tiles.h"

#include <algorithm>

namespace mw {
namespace {

// One step of a 64-bit mix (splitmix64's finaliser), so that order matters.
std::uint64_t mixed(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebull;
  return h ^ (h >> 31);
}

} // namespace

void FrameTiles::plan(const DrawList& list, const std::vector<PixelClip>& bounds, const int width,
                      const int height, const bool reuse) {
  plan(list, bounds, {}, width, height, reuse);
}

void FrameTiles::plan(const DrawList& list, const std::vector<PixelClip>& bounds,
                      const std::vector<std::uint32_t>& drawnAs, const int width, const int height,
                      const bool reuse) {
  // Rounded up, so a partly filled tile at the right or bottom edge counts: a width of 100 gives 4
  // tiles.
  const int across = (width + kTileSize - 1) / kTileSize;
  const int down = (height + kTileSize - 1) / kTileSize;
  hashes_.assign(static_cast<std::size_t>(across) * static_cast<std::size_t>(down), 0);
  const std::vector<DrawList::Entry>& entries = list.entries();
  leading_.beginFrame();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    putEntryWords(leading_.words(), list, entries[i]);
    // The extra word makes a new way of drawing the entry alter both its hash and the count of
    // leading entries.
    if (i < drawnAs.size()) {
      leading_.words().push_back(drawnAs[i]);
    }
    leading_.endEntry();
  }
  leading_.endFrame();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::span<const std::uint32_t> words = leading_.entry(i);
    std::uint64_t entryHash = words.size();
    for (const std::uint32_t word : words) {
      entryHash = mixed(entryHash ^ word);
    }
    const PixelClip& box = bounds[i];
    if (box.empty()) {
      continue;
    }
    // The box's right and bottom are exclusive: from 40 to 70 it covers tiles 1 and 2, from 40 to
    // 64 only tile 1.
    const int firstX = std::max(0, box.left / kTileSize);
    const int endX = std::min(across, (box.right + kTileSize - 1) / kTileSize);
    const int firstY = std::max(0, box.top / kTileSize);
    const int endY = std::min(down, (box.bottom + kTileSize - 1) / kTileSize);
    for (int y = firstY; y < endY; ++y) {
      std::uint64_t* const row = hashes_.data() + static_cast<std::ptrdiff_t>(y) * across;
      for (int x = firstX; x < endX; ++x) {
        // The running hash is mixed again with each entry, so A then B differs from B then A,
        // which a plain sum would not show.
        row[x] = mixed(row[x] + entryHash);
      }
    }
  }
  // After forget, previous_ is empty, so the size test fails and the tiles count as changed.
  const bool comparable =
      reuse && width == width_ && height == height_ && previous_.size() == hashes_.size();
  changed_.clear();
  kept_.clear();
  changedTiles_ = 0;
  changedFlags_.assign(hashes_.size(), 0);
  across_ = across;
  down_ = down;
  for (int y = 0; y < down; ++y) {
    const int top = y * kTileSize;
    const int bottom = std::min(height, top + kTileSize);
    int x = 0;
    while (x < across) {
      const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(across);
      const bool same = comparable && hashes_[at + static_cast<std::size_t>(x)] ==
                                          previous_[at + static_cast<std::size_t>(x)];
      int end = x + 1;
      while (end < across &&
             same == (comparable && hashes_[at + static_cast<std::size_t>(end)] ==
                                        previous_[at + static_cast<std::size_t>(end)])) {
        ++end;
      }
      const PixelClip run{x * kTileSize, top, std::min(width, end * kTileSize), bottom};
      (same ? kept_ : changed_).push_back(run);
      if (!same) {
        changedTiles_ += static_cast<std::size_t>(end - x);
        std::fill(changedFlags_.begin() + static_cast<std::ptrdiff_t>(at) + x,
                  changedFlags_.begin() + static_cast<std::ptrdiff_t>(at) + end, 1);
      }
      x = end;
    }
  }
  // Kept even when reuse is false, so that the next call has something to compare with.
  previous_.swap(hashes_);
  width_ = width;
  height_ = height;
}

// Works in whole tiles of the last plan: a box can count as changed though only its tile's other
// pixels did.
bool FrameTiles::changedWithin(const PixelClip& box) const {
  if (box.empty()) {
    return false;
  }
  const int firstX = std::max(0, box.left / kTileSize);
  const int endX = std::min(across_, (box.right + kTileSize - 1) / kTileSize);
  const int firstY = std::max(0, box.top / kTileSize);
  const int endY = std::min(down_, (box.bottom + kTileSize - 1) / kTileSize);
  for (int y = firstY; y < endY; ++y) {
    const auto row = changedFlags_.begin() + static_cast<std::ptrdiff_t>(y) * across_;
    if (std::find(row + firstX, row + endX, 1) != row + endX) {
      return true;
    }
  }
  return false;
}

void FrameTiles::forget() {
  previous_.clear();
  leading_.forget();
}

} // namespace mw
