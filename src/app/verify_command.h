#pragma once

#include "engine/world.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace mw {

// `mergewave verify [--jobs N] [--time-limit SECONDS] FILE...`: plays each replay again
// headless, on every core unless --jobs says otherwise, and prints for each, in the order
// given, the recorded and the replayed score, wave and gems and whether they agree; one still
// playing after the time limit is stopped as "too long". A FILE may also be a replay link, or a
// file holding one. Exit status: 0 every replay agrees, 1 one does not, 3 one was altered by a
// script, 2 a file cannot be read, a replay was too long, or the arguments are wrong.
int runVerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const SceneCatalog& scenes);

} // namespace mw
