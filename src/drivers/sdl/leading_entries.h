#pragma once

#include "render/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw {

// How many leading entries each list shares, exactly, with the list before it, so that the
// pixels drawn for that still part of a frame can be kept rather than drawn again.
class LeadingEntries {
public:
  // The count of leading entries `list` shares with the list given last time (none the first
  // time); `list` is then the one remembered.
  std::size_t advance(const DrawList& list);
  void forget();

private:
  // Every entry as words: its kind, then each field's bits, so equal words mean the same
  // picture.
  std::vector<std::uint32_t> words_;
  std::vector<std::size_t> ends_;
  std::vector<std::uint32_t> previousWords_;
  std::vector<std::size_t> previousEnds_;
};

} // namespace mw
