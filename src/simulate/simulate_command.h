#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class SceneCatalog;

// `mergewave simulate`: plays seeded matches of each strategy headless on every core and
// reports how they fared: tables on `out`, progress on `err`, and a folder with results.csv,
// summary.json and the plots. With --merge it reports on result folders made before, such as
// the shards of a large run. Returns the exit status: 0, or 2 for a command line or a file
// that is wrong (said on `err`).
int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const SceneCatalog& scenes);

std::string_view simulateUsage();

} // namespace mw
