#pragma once

#include "drivers/sqlite/store_location.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace mw {

// A text file's contents; nullopt when it cannot be read.
using ReadTextFile = std::function<std::optional<std::string>(const std::filesystem::path&)>;
ReadTextFile readTextFromDisk();

// Where a person's pictures go, as their desktop says: XDG_PICTURES_DIR from the environment,
// else from the XDG user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/.config/user-dirs.dirs), else ~/Pictures. Relative values do not count; nullopt when not
// even a home folder is known.
std::optional<std::filesystem::path> picturesFolder(const EnvironmentLookup& environment,
                                                    const ReadTextFile& read);

// A name in `folder` that no picture has yet (mergewave-1.png, mergewave-2.png, ...), the
// folder made if missing; or, with `error` set, nothing.
std::optional<std::filesystem::path> freeScreenshotPath(const std::filesystem::path& folder,
                                                        std::string& error);

} // namespace mw
