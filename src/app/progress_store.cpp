/*
 * Settles where live play keeps its progress and opens the store there: a given path wins over the
 * default one, and without either the store lives in memory.
 */
#include "app/progress_store.h"

#include "drivers/sqlite/store_location.h"

namespace mw {

std::optional<std::string> progressStorePath(const std::optional<std::string>& path) {
  return path ? path : defaultStorePath(processEnvironment());
}

std::unique_ptr<SqliteStore> openProgressStore(const std::optional<std::string>& path,
                                               std::ostream& log) {
  const std::optional<std::string> where = progressStorePath(path);
  if (!where) {
    return SqliteStore::openInMemory(log, "neither XDG_DATA_HOME nor HOME names a folder for it");
  }
  return SqliteStore::openFile(*where, log);
}

} // namespace mw
