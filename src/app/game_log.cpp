/*
 * Picks one destination for the run's log lines when constructed: the given stream, a file beside
 * the store, or nowhere.
 */
#include "app/game_log.h"

#include "app/log_rotation.h"
#include "drivers/sqlite/sqlite_store.h"

#include <filesystem>
#include <ostream>

namespace mw {

GameLog::GameLog(const SqliteStore& store, const bool verbose, std::ostream& err) {
  if (verbose) {
    out_ = &err;
    return;
  }
  if (store.isInMemory()) {
    return;
  }
  const std::string where =
      (std::filesystem::path(store.path()).parent_path() / kFileName).string();
  // A failed rotation is reported but does not stop logging.
  if (const std::string problem = rotateLogs(where, kKeptRuns); !problem.empty()) {
    err << "mergewave: " << problem << "; this run's log replaces the last one\n";
  }
  file_.open(where, std::ios::out | std::ios::trunc);
  if (!file_) {
    err << "mergewave: cannot write the log \"" << where << "\"; the game's lines are dropped\n";
    return;
  }
  // Set only once the file is open; every earlier return without verbosity leaves out_ on
  // nowhere_.
  out_ = &file_;
  path_ = where;
}

} // namespace mw
