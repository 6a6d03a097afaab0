#pragma once

#include "engine/resources.h"
#include "engine/world.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mw {

struct ScriptOptions {
  // The store file to use and keep; without one the store lives in memory for the run.
  std::optional<std::string> storePath;
  std::uint64_t seed = 0;
};

// Runs a script read line by line from `in`, answering each line before reading the next and
// flushing `out` after every printed line, so that another program can drive it through a
// pipe. Returns the exit status: 0 all ran and held, 1 an expectation failed, 2 an error.
int runScript(std::istream& in, std::ostream& out, std::ostream& err, const SceneCatalog& scenes,
              const std::function<void(Resources&)>& registerAssets, const ScriptOptions& options);

// What `mergewave script --help` prints.
std::string scriptUsage();

// `mergewave script [--store PATH] [--seed N] [FILE]`: `args` are the words after "script".
// FILE "-" or absent reads standard input. Bad arguments or an unreadable FILE: one line on
// `err`, status 2. --help prints scriptUsage() on `out`, status 0.
int runScriptCommand(const std::vector<std::string>& args, std::istream& stdinStream,
                     std::ostream& out, std::ostream& err, const SceneCatalog& scenes,
                     const std::function<void(Resources&)>& registerAssets);

} // namespace mw
