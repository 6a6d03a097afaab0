/*
 * Cuts one script line into words in a single left-to-right scan, with `i` as the only cursor.
 * Words read before an error stay in the result beside it.
 */
#include "script/script_lexer.h"

namespace mw {
namespace {

bool isBlank(const char c) {
  return c == ' ' || c == '\t';
}

} // namespace

ScriptLine splitScriptLine(const std::string_view line, const HashWordTest& isTagSelector) {
  ScriptLine result;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isBlank(line[i])) {
      ++i;
    }
    if (i == line.size()) {
      return result;
    }
    if (line[i] == '#') {
      const bool bare = i + 1 == line.size() || isBlank(line[i + 1]);
      // Only a '#' at the start of a word gets here, so `a#b` stays one word. Without a test, it
      // starts a comment.
      if (bare || !isTagSelector || !isTagSelector(result.words)) {
        return result;
      }
    }
    if (line[i] != '"') {
      const std::size_t start = i;
      while (i < line.size() && !isBlank(line[i])) {
        ++i;
      }
      result.words.push_back({std::string(line.substr(start, i - start)), false});
      continue;
    }
    const std::size_t opening = i;
    ScriptWord word{"", true};
    bool closed = false;
    for (++i; i < line.size(); ++i) {
      const char c = line[i];
      // Any other backslash is kept as written.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word.text += line[++i];
      } else if (c == '"') {
        closed = true;
        ++i;
        break;
      } else {
        word.text += c;
      }
    }
    if (!closed) {
      result.error = "unterminated quote starting at column " + std::to_string(opening + 1);
      return result;
    }
    if (i < line.size() && !isBlank(line[i])) {
      // `i` is the 0-based position after the quote, which equals the quote's own 1-based column.
      result.error = "unexpected text after the closing quote at column " + std::to_string(i);
      return result;
    }
    result.words.push_back(std::move(word));
  }
}

} // namespace mw
