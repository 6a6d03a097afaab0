#pragma once

#include "script/script_commands.h"
#include "script/script_host.h"

#include <sstream>
#include <string>
#include <string_view>

namespace mw {

// A script session fed one line per call, for a driver that keeps it open while its world runs
// (the web page's `mergewave.run`): each call returns what `mergewave script` prints for that
// line, answers, failed expectations and the error alike, in the order printed. Where the
// runner would stop at an error, the session goes on with the next line and the status stays 2.
class ScriptLineSession {
public:
  // The host must outlive the session.
  explicit ScriptLineSession(ScriptHost& host) : session_(host, printed_, printed_) {}

  std::string runLine(std::string_view line);
  int status() const { return session_.status(); }
  int linesRun() const { return session_.linesRun(); }

private:
  // Both of the runner's streams, so that what a line prints keeps its order.
  std::ostringstream printed_;
  ScriptSession session_;
};

} // namespace mw
