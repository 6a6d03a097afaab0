#pragma once

#include "render/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mw {

// The words that tell an entry apart, appended to `words`: its kind and every field, bit for
// bit.
void putEntryWords(std::vector<std::uint32_t>& words, const DrawList& list,
                   const DrawList::Entry& entry);

// How many entries at the start of a frame are those of the frame before: the part a backend
// may keep drawn (the board, mostly) instead of drawing it again. The backend tells each entry
// by words of its choosing (its fields, and how it drew it: from a picture or as shapes, as
// which commands), and an entry is the same when its words are, exactly.
class LeadingEntries {
public:
  // A frame begins; its entries follow in order, each its words appended to words() and then
  // closed with endEntry().
  void beginFrame();
  std::vector<std::uint32_t>& words() { return words_; }
  void endEntry() { ends_.push_back(words_.size()); }
  // How many of the frame's leading entries are the last frame's; this frame is then the last.
  std::size_t endFrame();

  // What the last endFrame found.
  std::size_t same() const { return same_; }
  std::size_t entryCount() const { return ends_.size(); }
  // The words of this frame's entry `i`.
  std::span<const std::uint32_t> entry(std::size_t i) const;
  // Nothing to compare with: the next frame has no leading entries the same.
  void forget();

private:
  std::vector<std::uint32_t> words_;
  std::vector<std::size_t> ends_;
  std::vector<std::uint32_t> previousWords_;
  std::vector<std::size_t> previousEnds_;
  std::size_t same_ = 0;
};

} // namespace mw
