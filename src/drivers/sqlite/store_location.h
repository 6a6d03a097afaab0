#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace mw {

// Reads one environment variable; nullopt when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Says whether a file of that name already exists.
using FileExists = std::function<bool(const std::string& path)>;

// The environment of this process.
EnvironmentLookup processEnvironment();

// The game's own folder for what it keeps: $XDG_DATA_HOME/mergewave, or
// $HOME/.local/share/mergewave. Relative or empty values do not count; nullopt when neither
// gives a folder.
std::optional<std::string> defaultDataFolder(const EnvironmentLookup& environment);

// Where progress lives unless told otherwise: $XDG_DATA_HOME/mergewave/progress.db, or
// $HOME/.local/share/mergewave/progress.db. Relative or empty values do not count. nullopt
// when neither gives a folder, so the caller keeps progress in memory.
std::optional<std::string> defaultStorePath(const EnvironmentLookup& environment);

// The name a broken store file at `path` is moved to: `<path>.corrupt-YYYYMMDD-HHMMSS`, with
// `-1`, `-2`, ... added until neither the name nor its -wal/-shm/-journal companions exist.
std::string asideStorePath(const std::string& path, const std::tm& when, const FileExists& exists);

// The companion files SQLite keeps beside a database, as suffixes of its name.
inline constexpr const char* kStoreCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

} // namespace mw
