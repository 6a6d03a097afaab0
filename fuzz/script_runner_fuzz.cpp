// Any text as a script for the runner: it must end, without a crash or a sanitizer's report,
// with one of the runner's exit statuses. Work is bounded by the frames a script asks for, so
// the lines that ask for more than kFrameBudget in all are cut down to what is left.

#include "app/script_command.h"
#include "game/scenes/game_scenes.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long kFrameBudget = 600;

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// The frames a `frame` or `until` line may run, after what earlier lines took.
std::string withinBudget(const std::string& line, long& left) {
  const std::vector<std::string> words = wordsOf(line);
  if (words.empty() || (words[0] != "frame" && words[0] != "until")) {
    return line;
  }
  const std::size_t countAt = words[0] == "frame" ? 2 : 4;
  long asked = words[0] == "frame" ? 1 : 1000000;
  if (words.size() > countAt) {
    asked = std::strtol(words[countAt].c_str(), nullptr, 10);
  }
  const long granted = std::max(0L, std::min(asked, left));
  left -= granted;
  if (granted == asked) {
    return line;
  }
  std::string rewritten;
  for (std::size_t i = 0; i < std::max(words.size(), countAt + 1); ++i) {
    const std::string word = i == countAt       ? std::to_string(granted)
                             : i < words.size() ? words[i]
                                                : (words[0] == "frame" ? "0.016666668" : "0");
    rewritten += (i == 0 ? "" : " ") + word;
  }
  return rewritten;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
  static const mw::GameScenes scenes;
  std::istringstream raw(std::string(reinterpret_cast<const char*>(data), size));
  std::string script;
  long left = kFrameBudget;
  for (std::string line; std::getline(raw, line);) {
    script += withinBudget(line, left) + "\n";
  }
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  const int status = mw::runScript(in, out, err, scenes, mw::registerGameAssets, {});
  if (status < 0 || status > 2) {
    std::abort();
  }
  return 0;
}
