#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

struct ScriptWord {
  std::string text;
  // Written in quotes: always a text, never a number or a selector.
  bool quoted = false;
};

struct ScriptLine {
  std::vector<ScriptWord> words;
  // Empty unless the line could not be split into words.
  std::string error;
};

// Whether a word that starts with '#' at this point of a line is a tag selector rather than the
// start of a comment; given the words read so far. `#` on its own always starts a comment.
using HashWordTest = std::function<bool(const std::vector<ScriptWord>& before)>;

// Splits a line into words at spaces and tabs. A quoted word may hold blanks, `\"` and `\\`;
// a comment runs to the end of the line, and nothing in it is an error.
ScriptLine splitScriptLine(std::string_view line, const HashWordTest& isTagSelector);

} // namespace mw
