/*
 * Works out where the store lives and what name a broken one gets, touching no file itself: the
 * environment and the test for existing files are passed in. The default path grows in steps, from
 * data folder to game folder to file name, and a missing base is handed up as nullopt.
 */
#include "drivers/sqlite/store_location.h"

#include <cstdlib>
#include <filesystem>

namespace mw {
namespace {

// XDG says relative paths in its variables are invalid and must be ignored.
std::optional<std::filesystem::path> absoluteFolder(const EnvironmentLookup& environment,
                                                    const std::string& name) {
  const std::optional<std::string> value = environment(name);
  if (!value || value->empty()) {
    return std::nullopt;
  }
  const std::filesystem::path folder(*value);
  if (!folder.is_absolute()) {
    return std::nullopt;
  }
  return folder;
}

// A rejected XDG_DATA_HOME does not end the search: with "data" there and HOME at /home/a, the
// result is /home/a/.local/share.
std::optional<std::filesystem::path> dataHome(const EnvironmentLookup& environment) {
  if (auto xdg = absoluteFolder(environment, "XDG_DATA_HOME")) {
    return xdg;
  }
  if (auto home = absoluteFolder(environment, "HOME")) {
    return *home / ".local" / "share";
  }
  return std::nullopt;
}

std::string timestamp(const std::tm& when) {
  // The format gives 15 characters and a terminator for a four-digit year, well within the buffer.
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &when);
  return text;
}

// Companions count too, because SQLite would take a leftover log of that name for the moved file's
// own.
bool nameOrCompanionExists(const std::string& name, const FileExists& exists) {
  if (exists(name)) {
    return true;
  }
  for (const char* suffix : kStoreCompanionSuffixes) {
    if (exists(name + suffix)) {
      return true;
    }
  }
  return false;
}

} // namespace

EnvironmentLookup processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
      return std::nullopt;
    }
    // Copied, since a later change of the environment may overwrite what `getenv` points to.
    return std::string(value);
  };
}

std::optional<std::string> defaultDataFolder(const EnvironmentLookup& environment) {
  const std::optional<std::filesystem::path> base = dataHome(environment);
  if (!base) {
    return std::nullopt;
  }
  return (*base / "mergewave").string();
}

std::optional<std::string> defaultStorePath(const EnvironmentLookup& environment) {
  const std::optional<std::string> folder = defaultDataFolder(environment);
  if (!folder) {
    return std::nullopt;
  }
  return (std::filesystem::path(*folder) / "progress.db").string();
}

std::string asideStorePath(const std::string& path, const std::tm& when, const FileExists& exists) {
  const std::string base = path + ".corrupt-" + timestamp(when);
  std::string candidate = base;
  for (int counter = 1; nameOrCompanionExists(candidate, exists); ++counter) {
    // The number goes on `base`, not on the last candidate: with the plain name and -1 taken, the
    // result ends in -2.
    candidate = base + "-" + std::to_string(counter);
  }
  return candidate;
}

} // namespace mw
