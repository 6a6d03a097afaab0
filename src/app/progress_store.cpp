#include "app/progress_store.h"

#include "drivers/sqlite/store_location.h"

#include <ostream>

namespace mw {

std::unique_ptr<SqliteStore> openProgressStore(const std::optional<std::string>& path,
                                               std::ostream& log) {
  const std::optional<std::string> where = path ? path : defaultStorePath(processEnvironment());
  if (!where) {
    log << "mergewave: no folder for progress (neither XDG_DATA_HOME nor HOME is set); "
           "progress is kept in memory for this run only\n";
    return SqliteStore::openInMemory(log);
  }
  std::unique_ptr<SqliteStore> store = SqliteStore::openFile(*where, log);
  if (store == nullptr) {
    return nullptr;
  }
  if (store->isInMemory()) {
    log << "mergewave: " << *where
        << " cannot be used; progress is kept in memory for this run only\n";
  }
  return store;
}

} // namespace mw
