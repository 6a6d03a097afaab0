/*
 * Finds the parts of a frame that need drawing again by comparing hashes with those of the frame
 * planned before. FrameTiles::plan flattens each entry into words, hashes them, and mixes that
 * hash into every tile the entry's bounds touch. It then sorts the tiles into changed and kept
 * runs, flags the changed ones for changedWithin, and counts how many leading entries match. Its
 * last step swaps the new hashes into the previous ones, so each call is measured against the call
 * before it, until forget drops that memory.
 */
#include "render/frame_tiles.h"

#include <algorithm>
#include <cstring>

namespace mw {
namespace {

void put(std::vector<std::uint32_t>& words, const float value) {
  std::uint32_t bits = 0;
  // Copying the bits makes the comparison exact: 0.0 and -0.0 count as different, while a NaN
  // matches the same NaN.
  std::memcpy(&bits, &value, sizeof bits);
  words.push_back(bits);
}

void put(std::vector<std::uint32_t>& words, const Vec2 v) {
  put(words, v.x);
  put(words, v.y);
}

void put(std::vector<std::uint32_t>& words, const Color c) {
  words.push_back(std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16 |
                  std::uint32_t{c.a} << 24);
}

void putEntry(std::vector<std::uint32_t>& words, const DrawList& list,
              const DrawList::Entry& entry) {
  words.push_back(static_cast<std::uint32_t>(entry.kind));
  switch (entry.kind) {
  case DrawList::Kind::Polygon: {
    const FilledPolygon& p = list.polygon(entry);
    put(words, p.color);
    // The count goes in ahead of the points, so outlines of different lengths differ in more than
    // their tail.
    words.push_back(static_cast<std::uint32_t>(p.points.size()));
    for (const Vec2 point : p.points) {
      put(words, point);
    }
    break;
  }
  case DrawList::Kind::Line: {
    const LineSegment& l = list.line(entry);
    put(words, l.from);
    put(words, l.to);
    put(words, l.width);
    put(words, l.color);
    break;
  }
  case DrawList::Kind::Circle: {
    const FilledCircle& c = list.circle(entry);
    put(words, c.center);
    put(words, c.radius);
    put(words, c.color);
    break;
  }
  case DrawList::Kind::Text: {
    const TextRun& t = list.text(entry);
    put(words, t.topLeft);
    put(words, t.size);
    put(words, t.pixelSize);
    words.push_back(static_cast<std::uint32_t>(t.align));
    put(words, t.color);
    words.push_back(static_cast<std::uint32_t>(t.text.size()));
    for (const char ch : t.text) {
      words.push_back(static_cast<unsigned char>(ch));
    }
    break;
  }
  case DrawList::Kind::Sprite: {
    const SpriteQuad& q = list.sprite(entry);
    // A drawing is told apart by its address, not its contents. The address is split into two
    // words, and widened to 64 bits first because shifting a 32-bit value by 32 is undefined.
    const auto drawing = reinterpret_cast<std::uintptr_t>(q.drawing);
    words.push_back(static_cast<std::uint32_t>(drawing));
    words.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(drawing) >> 32));
    put(words, q.origin);
    put(words, q.xAxis);
    put(words, q.yAxis);
    put(words, q.tint);
    put(words, q.fillRight);
    break;
  }
  }
}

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
  // Rounds up, so a partial tile at the edge still counts: width 100 gives 131 / 32 = 4 tiles, the
  // last covering pixels 96 to 100.
  const int across = (width + kTileSize - 1) / kTileSize;
  const int down = (height + kTileSize - 1) / kTileSize;
  hashes_.assign(static_cast<std::size_t>(across) * static_cast<std::size_t>(down), 0);
  const std::vector<DrawList::Entry>& entries = list.entries();
  entryHashes_.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    words_.clear();
    putEntry(words_, list, entries[i]);
    std::uint64_t entryHash = words_.size();
    for (const std::uint32_t word : words_) {
      entryHash = mixed(entryHash ^ word);
    }
    if (i < drawnAs.size()) {
      entryHash = mixed(entryHash ^ drawnAs[i]);
    }
    // Recorded before the empty-box test, so an entry that shows nothing still takes its place in
    // the leading-entry count.
    entryHashes_.push_back(entryHash);
    const PixelClip& box = bounds[i];
    if (box.empty()) {
      continue;
    }
    // The range is half open and cut to the frame: left 30 and right 65 give tiles 0 up to but not
    // including 3.
    const int firstX = std::max(0, box.left / kTileSize);
    const int endX = std::min(across, (box.right + kTileSize - 1) / kTileSize);
    const int firstY = std::max(0, box.top / kTileSize);
    const int endY = std::min(down, (box.bottom + kTileSize - 1) / kTileSize);
    for (int y = firstY; y < endY; ++y) {
      std::uint64_t* const row = hashes_.data() + static_cast<std::ptrdiff_t>(y) * across;
      for (int x = firstX; x < endX; ++x) {
        // Mixing after each addition makes the result depend on the order of entries, so two
        // overlapping shapes that trade places change the tile. A tile that nothing reaches keeps
        // hash 0.
        row[x] = mixed(row[x] + entryHash);
      }
    }
  }
  // When this is false, no tile can count as the same and everything lands in changed_. The size
  // checks also keep the lookups into previous_ within range.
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
      // Extends the run while neighbours share the same state, so a row reading changed, changed,
      // kept gives two clips, the first 64 pixels wide.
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
  const std::size_t common = std::min(entryHashes_.size(), previousEntries_.size());
  // Counts the matching hashes before the first difference, whatever reuse says: A, B, C after A,
  // B, D gives 2.
  sameLeading_ = static_cast<std::size_t>(
      std::mismatch(entryHashes_.begin(),
                    entryHashes_.begin() + static_cast<std::ptrdiff_t>(common),
                    previousEntries_.begin())
          .first -
      entryHashes_.begin());
  // Swapping keeps both buffers allocated for the next call, which refills the one it writes to
  // from scratch.
  previousEntries_.swap(entryHashes_);
  previous_.swap(hashes_);
  width_ = width;
  height_ = height;
}

// Answers for the latest plan, using its flags and grid size. It works in whole tiles, so a change
// elsewhere in a touched tile also counts.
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
  // With no previous hashes the sizes no longer match, so the next plan marks every tile as
  // changed even with reuse set, and finds no leading entries in common.
  previous_.clear();
  previousEntries_.clear();
}

} // namespace mw
