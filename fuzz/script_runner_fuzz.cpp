// Any text as a script for the runner: it must end, without a crash or a sanitizer's report,
// with one of the runner's exit statuses. Work is bounded by the frames a script asks for, so
// the lines that ask for more than kFrameBudget in all are cut down to what is left.

#include "app/script_command.h"
#include "game/game_scenes.h"
#include "script/script_commands.h"
#include "script/script_lexer.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long kFrameBudget = 200;

std::string written(const mw::ScriptWord& word) {
  if (!word.quoted) {
    return word.text;
  }
  std::string text = "\"";
  for (const char c : word.text) {
    text += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  }
  return text + "\"";
}

// The frames a `frame` or `until` line may run, after what earlier lines took: the line as the
// runner reads it, its count cut down to what is left.
std::string withinBudget(const std::string& line, long& left) {
  const mw::ScriptLine split = mw::splitScriptLine(line, &mw::ScriptSession::takesSelectorNext);
  std::vector<mw::ScriptWord> words = split.words;
  if (!split.error.empty() || words.empty() ||
      (words[0].text != "frame" && words[0].text != "until") || words[0].quoted) {
    return line;
  }
  const bool frame = words[0].text == "frame";
  const std::size_t countAt = frame ? 2 : 4;
  long asked = frame ? 1 : 1000000;
  if (words.size() > countAt) {
    asked = std::strtol(words[countAt].text.c_str(), nullptr, 10);
  }
  const long granted = std::max(0L, std::min(asked, left));
  left -= granted;
  if (granted == asked) {
    return line;
  }
  while (words.size() <= countAt) {
    words.push_back({frame ? "0.016666668" : "0", false});
  }
  words[countAt] = {std::to_string(granted), false};
  std::string rewritten;
  for (const mw::ScriptWord& word : words) {
    rewritten += (rewritten.empty() ? "" : " ") + written(word);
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
