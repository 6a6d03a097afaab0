#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// What `mergewave play` was asked to do.
struct PlayOptions {
  // Without one, live play takes it from the clock and a script plays with 0, as the runner.
  std::optional<std::uint64_t> seed;
  std::optional<std::string> storePath;
  std::optional<std::string> recordPath;
  std::optional<std::string> scriptPath;
  std::optional<std::string> screenshotPath;
  // The language the window shows, whatever the settings and the environment say; a script's
  // answers are the same in every language.
  std::optional<std::string> language;
  // A replay file or link to open on the main menu.
  std::optional<std::string> watch;
  // A backup of the progress (a file, or a progress link) to offer to restore on the main menu.
  std::optional<std::string> restore;
  // Go on with the match the game stopped in, for a person or the script.
  bool resume = false;
  // 0: until the window closes (or the script ends).
  std::int32_t frames = 0;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool mute = false;
  // The game's development lines on standard error instead of the log file.
  bool verbose = false;
  // The frame-rate readout in the match, which players never see.
  bool showFrameRate = false;
  bool help = false;
  bool version = false;

  // No one is there to watch: draw as fast as possible and stop at the end.
  bool unattended() const { return frames > 0 || screenshotPath.has_value(); }
};

struct ParsedPlayOptions {
  PlayOptions options;
  // Empty when the arguments were fine.
  std::string error;
};

// The words after "play", or all of them when the first is an option, read by the rules every
// command shares (options/command_options.h): any order, and the last of a repeated one counts.
ParsedPlayOptions parsePlayOptions(const std::vector<std::string>& args);

// Both modes of the program, for --help.
std::string usageText();
// What --version prints.
std::string versionText();

} // namespace mw
