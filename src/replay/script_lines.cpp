/*
 * Sorts script lines by their leading words, for recording and for accepting a replay.
 */
#include "replay/script_lines.h"

#include <array>
#include <string_view>

namespace mw {

bool replayKeepsScriptLine(const std::vector<ScriptWord>& words) {
  if (words.empty()) {
    return false;
  }
  const std::string_view command = words[0].text;
  // `store set` is kept; `store` alone or with another second word is not.
  if (command == "store") {
    return words.size() > 1 && words[1].text == "set";
  }
  constexpr std::array<std::string_view, 8> kActing = {
      "seed", "tap", "tap-ui", "click", "call", "set", "pointer-over-ui", "ui-router"};
  for (const std::string_view acting : kActing) {
    if (command == acting) {
      return true;
    }
  }
  return false;
}

bool replayMayHoldScriptLine(const std::vector<ScriptWord>& words) {
  // The count includes the command itself, so a shorter `screen` line is turned down.
  constexpr std::size_t kScreenWithCutOuts = 8;
  return replayKeepsScriptLine(words) ||
         (words.size() == kScreenWithCutOuts && words[0].text == "screen");
}

} // namespace mw
