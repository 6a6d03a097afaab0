/*
 * Runs one line on an emptied buffer and returns what it printed.
 */
#include "script/script_line_session.h"

namespace mw {

std::string ScriptLineSession::runLine(const std::string_view line) {
  printed_.str({});
  printed_.clear();
  session_.runLine(line);
  return printed_.str();
}

} // namespace mw
