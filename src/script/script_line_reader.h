#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace mw {

// No script line a person or a tool writes comes near this; a file that is no script (a
// device that never ends, a binary without line breaks) reaches it and stops there.
inline constexpr std::size_t kLongestScriptLine = std::size_t{1} << 20;

enum class ScriptLineRead { Line, End, TooLong };

// Reads the next line into `line` without its line break, holding no more than
// kLongestScriptLine characters of it: TooLong when the line goes on past that.
ScriptLineRead readScriptLine(std::istream& in, std::string& line);

// What a runner says of a line that is too long, after its number.
std::string scriptLineTooLong();

} // namespace mw
