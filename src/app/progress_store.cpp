/*
 * Opens the store at the given path or the default one, and falls back to memory only when the
 * environment yields no default place.
 */
#include "app/progress_store.h"

#include "drivers/sqlite/store_location.h"

namespace mw {

std::unique_ptr<SqliteStore> openProgressStore(const std::optional<std::string>& path,
                                               std::ostream& log) {
  const std::optional<std::string> where = path ? path : defaultStorePath(processEnvironment());
  if (!where) {
    return SqliteStore::openInMemory(log, "neither XDG_DATA_HOME nor HOME names a folder for it");
  }
  return SqliteStore::openFile(*where, log);
}

} // namespace mw
