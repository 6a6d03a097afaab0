#pragma once

#include "drivers/sqlite/sqlite_store.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace mw {

// Where live play keeps progress: PATH when given, else the default place; nothing when no
// place can be found.
std::optional<std::string> progressStorePath(const std::optional<std::string>& path);

// The store live play keeps progress in: PATH when given, else the default place. Says on
// `log`, and to the player through the store's notices, when progress lives in memory for
// this run, and why. Never null.
std::unique_ptr<SqliteStore> openProgressStore(const std::optional<std::string>& path,
                                               std::ostream& log);

} // namespace mw
