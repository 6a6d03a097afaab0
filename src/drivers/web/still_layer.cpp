/*
 * Decides, frame by frame, how much of the start of a command list the page may take from a kept
 * picture. Each call to plan first checks whether the frame still begins with the kept words and
 * text; failing that, it drops them and measures what the frame shares with the one before. Every
 * call ends by storing the frame for the next comparison, so plan has to see the frames in drawing
 * order.
 */
#include "drivers/web/still_layer.h"

#include <algorithm>

namespace mw {
namespace {

bool startsWith(const std::vector<std::uint32_t>& whole, const std::vector<std::uint32_t>& start) {
  return start.size() <= whole.size() && std::equal(start.begin(), start.end(), whole.begin());
}

bool startsWith(const std::string& whole, const std::string& start) {
  return whole.compare(0, start.size(), start) == 0;
}

// The words of a text command give where its letters are; a text is the same when they are.
bool sameText(const DrawCommands& frame, const std::uint32_t start, const std::string& before) {
  const std::uint32_t offset = frame.words()[start + 8];
  const std::uint32_t length = frame.words()[start + 9];
  const std::string& text = frame.textBytes();
  // The earlier frame's text may be shorter, so the range is checked before its bytes are read.
  return offset + length <= before.size() &&
         std::equal(text.begin() + offset, text.begin() + offset + length, before.begin() + offset);
}

struct SameStart {
  std::uint32_t words = 0;
  std::uint32_t textBytes = 0;
};

// The longest run of whole commands at the start that came out the same in both frames.
SameStart sameStart(const DrawCommands& frame, const std::vector<std::uint32_t>& before,
                    const std::string& beforeText) {
  const std::vector<std::uint32_t>& words = frame.words();
  const std::size_t limit = std::min(words.size(), before.size());
  const auto same = static_cast<std::size_t>(
      std::mismatch(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(limit),
                    before.begin())
          .first -
      words.begin());
  SameStart result;
  std::uint32_t textEnd = 0;
  // With commands starting at 0, 10 and 30 and the first 25 words the same, the start at 30 ends
  // the loop and the result stays at 10 words.
  for (const std::uint32_t start : frame.commandStarts()) {
    if (start > same) {
      return result;
    }
    // Every command before this one is whole and the same.
    result = {start, textEnd};
    if (words[start] == DrawCommands::kText) {
      if (!sameText(frame, start, beforeText)) {
        return result;
      }
      textEnd = words[start + 8] + words[start + 9];
    }
  }
  // No later start vouches for the last command, so it counts only when every word of the frame
  // matched.
  if (same == words.size()) {
    result = {static_cast<std::uint32_t>(same), textEnd};
  }
  return result;
}

} // namespace

StillLayer::Plan StillLayer::plan(const DrawCommands& frame, const Vec2 canvasSize) {
  const std::vector<std::uint32_t>& words = frame.words();
  Plan result;
  // An empty kept start would match every frame, hence the first test.
  if (!kept_.empty() && keptSize_ == canvasSize && startsWith(words, kept_) &&
      startsWith(frame.textBytes(), keptText_)) {
    result = {Action::Reuse, static_cast<std::uint32_t>(kept_.size())};
  } else {
    kept_.clear();
    keptText_.clear();
    const SameStart same = sameStart(frame, previous_, previousText_);
    if (same.words >= kLeastKept) {
      kept_.assign(words.begin(), words.begin() + same.words);
      keptText_.assign(frame.textBytes(), 0, same.textBytes);
      keptSize_ = canvasSize;
      result = {Action::Keep, same.words};
    }
  }
  previous_ = words;
  previousText_ = frame.textBytes();
  return result;
}

void StillLayer::forget() {
  kept_.clear();
  keptText_.clear();
  previous_.clear();
  previousText_.clear();
}

} // namespace mw
