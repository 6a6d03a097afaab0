#pragma once

#include "engine/persistent_store.h"

#include <chrono>
#include <map>
#include <string>

namespace mw {

// What a damaged store file still holds: every value its table gives that the store could
// have written. The table is read in its own order, not through its key index, so a broken
// index costs nothing; where a key appears twice, the row written last wins. Reading stops at
// the first part that cannot be read. The file and its companions are never written. A lock of
// another program's is waited for up to `busyTimeout`.
std::map<std::string, StoredValue, std::less<>>
readRecoverableValues(const std::string& path, std::chrono::milliseconds busyTimeout);

} // namespace mw
