/*
 * Turns each draw list into a flat run of 32-bit words and compares it with the run kept from the
 * call before, to count the identical entries at the front. `advance` encodes, compares and then
 * swaps the new run into the remembered place, so the order of those steps matters. After `forget`
 * nothing is remembered and the next count is 0.
 */
#include "drivers/sdl/leading_entries.h"

#include <algorithm>
#include <cstring>

namespace mw {
namespace {

void put(std::vector<std::uint32_t>& words, const float value) {
  std::uint32_t bits = 0;
  // Compares bits, not values: 0.0 and -0.0 count as different, while a NaN matches its own copy.
  std::memcpy(&bits, &value, sizeof bits);
  words.push_back(bits);
}

void put(std::vector<std::uint32_t>& words, const Vec2 v) {
  put(words, v.x);
  put(words, v.y);
}

void put(std::vector<std::uint32_t>& words, const Color c) {
  // One byte per channel, so different colours never share a word: r 1, g 2, b 3, a 255 gives
  // 0xff030201.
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
  }
}

} // namespace

std::size_t LeadingEntries::advance(const DrawList& list) {
  words_.clear();
  ends_.clear();
  for (const DrawList::Entry& entry : list.entries()) {
    putEntry(words_, list, entry);
    ends_.push_back(words_.size());
  }
  const std::size_t common = std::min(ends_.size(), previousEnds_.size());
  // The first differing word, then the entries wholly before it.
  const std::size_t wordLimit =
      common == 0 ? 0 : std::min(ends_[common - 1], previousEnds_[common - 1]);
  const auto firstDifferent =
      std::mismatch(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(wordLimit),
                    previousWords_.begin())
          .first;
  const auto sameWords = static_cast<std::size_t>(firstDifferent - words_.begin());
  std::size_t shared = 0;
  // An entry counts only if it lies wholly within the equal words and ends at the same place in
  // both runs. A circle and a line end at 5 and 12; if only the line's width differs, the first 10
  // words match and one entry is shared.
  while (shared < common && ends_[shared] <= sameWords && ends_[shared] == previousEnds_[shared]) {
    ++shared;
  }
  // The older run's storage comes back in exchange, to be cleared and refilled by the next call.
  words_.swap(previousWords_);
  ends_.swap(previousEnds_);
  return shared;
}

void LeadingEntries::forget() {
  previousWords_.clear();
  previousEnds_.clear();
}

} // namespace mw
