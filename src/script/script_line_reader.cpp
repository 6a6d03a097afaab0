/*
 * Reads a script one bounded line at a time, straight from the stream's buffer, so that endless
 * input cannot fill the memory.
 */
#include "script/script_line_reader.h"

namespace mw {

ScriptLineRead readScriptLine(std::istream& in, std::string& line) {
  line.clear();
  // `true` keeps leading blanks and empty lines, which would otherwise be skipped and upset the
  // line numbers.
  std::istream::sentry ready(in, true);
  if (!ready) {
    return ScriptLineRead::End;
  }
  std::streambuf* const buffer = in.rdbuf();
  for (;;) {
    std::istream::int_type c = std::istream::traits_type::eof();
    // Reading the buffer directly, as a stream would: a read error marks the stream bad.
    try {
      c = buffer->sbumpc();
    } catch (const std::ios_base::failure&) {
      in.setstate(std::ios::badbit);
      return ScriptLineRead::End;
    }
    if (std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())) {
      in.setstate(std::ios::eofbit);
      // A last line without a line break still counts; the next call then finds the stream at its
      // end.
      return line.empty() ? ScriptLineRead::End : ScriptLineRead::Line;
    }
    const char ch = std::istream::traits_type::to_char_type(c);
    if (ch == '\n') {
      return ScriptLineRead::Line;
    }
    if (line.size() == kLongestScriptLine) {
      return ScriptLineRead::TooLong;
    }
    line += ch;
  }
}

std::string scriptLineTooLong() {
  return "too large: a line longer than " + std::to_string(kLongestScriptLine) +
         " characters, which no script line comes near";
}

} // namespace mw
