#pragma once

#include <filesystem>
#include <string>

namespace mw {

// Makes room for a new run's log at `newest` while keeping the logs of the `kept` - 1 runs
// before it: `newest` becomes `newest.1`, `.1` becomes `.2` and so on, and the oldest goes.
// A log of the run before a problem is what a player can send us. Returns what could not be
// done, or "".
std::string rotateLogs(const std::filesystem::path& newest, int kept);

} // namespace mw
