#pragma once

#include "engine/world.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace mw {

// `mergewave verify [--jobs N] FILE...`: plays each replay again headless, on every core
// unless --jobs says otherwise, and prints for each, in the order given, the recorded and the
// replayed score, wave and gems and whether they agree. A FILE may also be a replay link, or a
// file holding one. Exit status: 0 every replay agrees, 1 one does not, 2 a file cannot be read
// (or the arguments are wrong).
int runVerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const SceneCatalog& scenes);

} // namespace mw
