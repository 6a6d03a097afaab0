/*
 * Finds where a screenshot goes: picturesFolder chooses the folder, and freeScreenshotPath makes
 * that folder and finds an unused name in it. The environment and the file reader are passed in as
 * functions, so the choice of folder does not touch the process or the disk itself. The sources
 * are tried in turn, and one without a usable value gives way to the next.
 */
#include "app/pictures_folder.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace mw {
namespace {

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHomeVariable = "$HOME";

// An unset, empty or relative value all become nullopt, so callers need a single test before they
// fall back.
std::optional<std::filesystem::path> absolute(const std::optional<std::string>& value) {
  if (!value || value->empty() || !std::filesystem::path(*value).is_absolute()) {
    return std::nullopt;
  }
  return std::filesystem::path(*value);
}

// A line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures" or ="/an/absolute/path"; the file
// is shell syntax, but these two forms are all that xdg-user-dirs writes or reads.
std::optional<std::filesystem::path> picturesLine(std::string_view line,
                                                  const std::filesystem::path& home) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || !line.substr(start).starts_with(kPicturesKey)) {
    return std::nullopt;
  }
  line.remove_prefix(start + kPicturesKey.size());
  // The shortest rest that can match is an equals sign and two quotes, which is why fewer than
  // three characters end here, before the two are indexed. A longer key that merely begins with
  // this one fails too, as no equals sign follows.
  if (line.size() < 3 || line[0] != '=' || line[1] != '"') {
    return std::nullopt;
  }
  const std::size_t close = line.find('"', 2);
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view value = line.substr(2, close - 2);
  if (value.starts_with(kHomeVariable)) {
    value.remove_prefix(kHomeVariable.size());
    // Joining a path that starts with a slash would drop the home folder: /home/a joined with
    // /Pictures is just /Pictures. With the slash gone it is /home/a/Pictures.
    while (value.starts_with('/')) {
      value.remove_prefix(1);
    }
    return value.empty() ? home : home / std::filesystem::path(value);
  }
  return absolute(std::string(value));
}

} // namespace

ReadTextFile readTextFromDisk() {
  return [](const std::filesystem::path& path) -> std::optional<std::string> {
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      return std::nullopt;
    }
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    // Copying an empty file sets the fail bit of `text`, not of `in`, so it comes back as an empty
    // string and not as unreadable.
    return in ? std::optional<std::string>(text.str()) : std::nullopt;
  };
}

std::optional<std::filesystem::path> picturesFolder(const EnvironmentLookup& environment,
                                                    const ReadTextFile& read) {
  if (const std::optional<std::filesystem::path> given =
          absolute(environment(std::string(kPicturesKey)))) {
    return given;
  }
  const std::optional<std::filesystem::path> home = absolute(environment("HOME"));
  if (!home) {
    return std::nullopt;
  }
  const std::filesystem::path config =
      absolute(environment("XDG_CONFIG_HOME")).value_or(*home / ".config");
  if (const std::optional<std::string> dirs = read(config / "user-dirs.dirs")) {
    std::istringstream lines(*dirs);
    std::optional<std::filesystem::path> found;
    // As in the shell, the last assignment counts.
    for (std::string line; std::getline(lines, line);) {
      if (std::optional<std::filesystem::path> folder = picturesLine(line, *home)) {
        found = std::move(folder);
      }
    }
    if (found) {
      return found;
    }
  }
  return *home / "Pictures";
}

std::optional<std::filesystem::path> freeScreenshotPath(const std::filesystem::path& folder,
                                                        std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    error = "cannot make the folder " + folder.string() + (ec ? ": " + ec.message() : "");
    return std::nullopt;
  }
  // The first gap counts: with numbers 1 and 3 taken, the answer is 2. The name is not reserved,
  // so a second call before the picture is written gives the same one.
  for (int number = 1;; ++number) {
    const std::filesystem::path path = folder / ("mergewave-" + std::to_string(number) + ".png");
    if (!std::filesystem::exists(path, ec)) {
      return path;
    }
  }
}

} // namespace mw
