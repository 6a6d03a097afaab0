#pragma once

#include "app/command_line.h"

#include <iosfwd>
#include <string_view>

namespace mw {

// What --resume says, exiting with 2, when no match waits to be gone on with.
inline constexpr std::string_view kNothingToResume = "no unfinished match to resume";

// Live play: the window on the main menu with the real services, until it closes or the frame
// limit. Returns the exit status; problems go to `log`.
int playInWindow(const PlayOptions& options, std::ostream& log);

// A script played in the window, each frame drawn, with the runner's headless services. The
// exit status is the runner's: 0 all ran and held, 1 an expectation failed, 2 an error.
int playScriptInWindow(const PlayOptions& options, std::ostream& out, std::ostream& err);

} // namespace mw
