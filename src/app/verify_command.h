#pragma once

#include "engine/world.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace mw {

// `mergewave verify [--jobs N] [--time-limit SECONDS] [--shard I/N|slurm] [--out DIR] FILE...`:
// plays each replay again headless, on every core unless --jobs says otherwise, and prints for
// each, in the order given, the recorded and the replayed score, wave and gems and whether they
// agree; one still playing after the time limit is stopped as "too long". A FILE may also be a
// replay link, or a file holding one. With --shard only a slice of the files, sorted by their
// paths, is played; --out keeps the lines in DIR, and `verify --merge DIR...` prints the lines
// of such folders in the files' order. Exit status, the worst of all replays: 0 every replay
// agrees, 3 one was played with changed levers or altered by a script, 1 one does not agree, 2 a
// file cannot be read, a replay was too long, or the arguments are wrong.
int runVerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const SceneCatalog& scenes);

} // namespace mw
