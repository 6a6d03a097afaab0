/*
 * Decides how much of a frame's start the page can take from a kept picture. plan() retells each
 * entry to leading_, learns from it how many leading entries are unchanged, and answers with
 * reuse, keep or draw everything. It has to see the frames in order, as each is compared with what
 * came before.
 */
#include "drivers/web/still_layer.h"

#include <vector>

namespace mw {

StillLayer::Plan StillLayer::plan(const DrawCommands& frame, const Vec2 canvasSize) {
  const std::vector<std::uint32_t>& words = frame.words();
  const std::vector<std::uint32_t>& entryStarts = frame.entryStarts();
  const std::vector<std::uint32_t>& commandStarts = frame.commandStarts();
  const std::string& text = frame.textBytes();
  const auto wordCount = static_cast<std::uint32_t>(words.size());
  // The page draws an entry as its commands say, and a text command's letters from where its
  // words point: the two together tell what the entry looks like.
  leading_.beginFrame();
  std::size_t command = 0;
  for (std::size_t i = 0; i < entryStarts.size(); ++i) {
    const std::uint32_t end = i + 1 < entryStarts.size() ? entryStarts[i + 1] : wordCount;
    std::vector<std::uint32_t>& told = leading_.words();
    told.insert(told.end(), words.begin() + entryStarts[i], words.begin() + end);
    for (; command < commandStarts.size() && commandStarts[command] < end; ++command) {
      const std::uint32_t at = commandStarts[command];
      if (words[at] == DrawCommands::kText) {
        // The letters are added because the words hold only their place and length: "10" turning
        // into "11" could leave the words identical.
        const std::uint32_t offset = words[at + 8];
        told.insert(told.end(), text.begin() + offset, text.begin() + offset + words[at + 9]);
      }
    }
    leading_.endEntry();
  }
  const std::size_t same = leading_.endFrame();
  // An unchanged start that has grown past the picture still reuses it; a new one is kept only
  // when the old no longer fits.
  if (keptWords_ > 0 && keptSize_ == canvasSize && same >= keptEntries_) {
    return {Action::Reuse, keptWords_};
  }
  keptEntries_ = 0;
  keptWords_ = 0;
  const std::uint32_t sameWords = same < entryStarts.size() ? entryStarts[same] : wordCount;
  if (sameWords < kLeastKept) {
    return {};
  }
  keptEntries_ = same;
  keptWords_ = sameWords;
  keptSize_ = canvasSize;
  return {Action::Keep, sameWords};
}

void StillLayer::forget() {
  leading_.forget();
  keptEntries_ = 0;
  keptWords_ = 0;
}

} // namespace mw
