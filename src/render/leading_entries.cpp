/*
 * Flattens entries into 32-bit words and finds how many at the start of a frame match the frame
 * before. A frame runs from beginFrame, through the words and end of each entry in list order, to
 * endFrame. Words of all entries lie in one vector, and ends_ holds where each entry stops.
 */
#include "render/leading_entries.h"

#include <algorithm>
#include <cstring>

namespace mw {
namespace {

// Bits are compared, not values: a NaN matches the same NaN, while 0 and -0 differ.
void put(std::vector<std::uint32_t>& words, const float value) {
  std::uint32_t bits = 0;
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

} // namespace

void putEntryWords(std::vector<std::uint32_t>& words, const DrawList& list,
                   const DrawList::Entry& entry) {
  words.push_back(static_cast<std::uint32_t>(entry.kind));
  switch (entry.kind) {
  case DrawList::Kind::Polygon: {
    const FilledPolygon& p = list.polygon(entry);
    put(words, p.color);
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
      // Through unsigned char, a byte such as 0xC3 gives 195 whether or not char is signed.
      words.push_back(static_cast<unsigned char>(ch));
    }
    break;
  }
  case DrawList::Kind::Sprite: {
    const SpriteQuad& q = list.sprite(entry);
    // The drawing is told by its address, not its contents. Widening to 64 bits keeps the shift by
    // 32 defined where pointers have only 32.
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

// The last frame becomes the previous one, and the older buffers are emptied for refilling with
// their capacity kept.
void LeadingEntries::beginFrame() {
  previousWords_.swap(words_);
  previousEnds_.swap(ends_);
  words_.clear();
  ends_.clear();
}

std::size_t LeadingEntries::endFrame() {
  // Entries before the first that differs start at the same word in both frames, so each is
  // the same when it ends where it did and its words are those it had.
  const std::size_t common = std::min(ends_.size(), previousEnds_.size());
  same_ = 0;
  std::size_t begin = 0;
  // Ends are compared first, which keeps the word comparison inside both vectors. With ends 7, 12
  // now and 7, 14 before, at most one entry is the same.
  while (same_ < common && ends_[same_] == previousEnds_[same_] &&
         std::equal(words_.begin() + static_cast<std::ptrdiff_t>(begin),
                    words_.begin() + static_cast<std::ptrdiff_t>(ends_[same_]),
                    previousWords_.begin() + static_cast<std::ptrdiff_t>(begin))) {
    begin = ends_[same_];
    ++same_;
  }
  return same_;
}

// With ends 7 and 12, entry 1 is the 5 words from 7. The span points into words_, so adding words
// or beginning a frame can invalidate it.
std::span<const std::uint32_t> LeadingEntries::entry(const std::size_t i) const {
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  return {words_.data() + begin, ends_[i] - begin};
}

// Both frames go, since beginFrame would otherwise turn words_ into the previous frame.
void LeadingEntries::forget() {
  words_.clear();
  ends_.clear();
  previousWords_.clear();
  previousEnds_.clear();
  same_ = 0;
}

} // namespace mw
