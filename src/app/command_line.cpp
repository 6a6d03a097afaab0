#include "app/command_line.h"

#include "build_settings.h"
#include "engine/number_format.h"
#include "script/script_values.h"
#include "strings/languages.h"
#include "strings/translator.h"

#include <algorithm>
#include <array>
#include <set>

namespace mw {
namespace {

constexpr int kLargestWindow = 16384;
constexpr std::array<std::string_view, 9> kWithValue = {"--seed",   "--store",      "--record",
                                                        "--script", "--screenshot", "--frames",
                                                        "--size",   "--watch",      "--language"};

constexpr std::string_view kUsage =
    "usage: mergewave [play] [OPTIONS]\n"
    "       mergewave script [--store PATH] [--seed N] [FILE]\n"
    "       mergewave simulate [OPTIONS]     (mergewave simulate --help lists them)\n"
    "       mergewave verify [--jobs N] FILE...\n"
    "       mergewave --version\n"
    "\n"
    "mergewave, or mergewave play, opens the game in a window on the main menu.\n"
    "  --seed N            seed of the random generator (default: from the clock)\n"
    "  --store PATH        keep progress in the file PATH (default:\n"
    "                      $XDG_DATA_HOME/mergewave/progress.db, else\n"
    "                      ~/.local/share/mergewave/progress.db)\n"
    "  --record FILE       write the session to FILE as a script; mergewave script FILE\n"
    "                      replays it to the same game\n"
    "  --script FILE       play the script FILE in the window instead of taking input, each\n"
    "                      frame drawn; as with mergewave script, progress is in memory\n"
    "                      unless --store is given, the seed is 0 unless --seed is, and\n"
    "                      answers go to standard output\n"
    "  --watch REPLAY      open the replay (a file, or a replay link) on the main menu\n"
    "  --screenshot FILE   save the last frame drawn as a PNG\n"
    "  --frames N          stop after N frames\n"
    "  --size WxH          the window's first size (default 1280x720)\n"
    "  --language CODE     show the game in that language (en, es, pt-BR, de, fr, ru, or\n"
    "                      pseudo: every text longer); otherwise the settings' choice, else\n"
    "                      LANGUAGE, LC_ALL, LC_MESSAGES or LANG; a script's answers are\n"
    "                      English in every language\n"
    "  --fullscreen        start in full screen\n"
    "  --mute              no sound\n"
    "  --fps               show the frame-rate readout in the match\n"
    "  --verbose           the game's development lines on standard error (otherwise they\n"
    "                      go to mergewave.log beside the progress store)\n"
    "  In the window: F11 or Alt+Enter switches full screen, F12 saves a screenshot in the\n"
    "  current folder.\n"
    "\n"
    "mergewave script runs the game without a window, driven by a script read from FILE or\n"
    "standard input (see docs/script-protocol.md).\n"
    "  --store PATH        keep progress in the file PATH (default: in memory, for the run)\n"
    "  --seed N            seed of the random generator (default 0)\n"
    "\n"
    "Every match played in the window is kept as a replay in the folder replays/ beside the\n"
    "progress store (also with --script and --store). mergewave verify plays replays again\n"
    "headless, on every core unless --jobs says, and prints for each the recorded and the\n"
    "replayed score, wave and gems; it exits 0 when all agree, 1 when one does not, 2 when a\n"
    "file cannot be read. A FILE may be a replay link too.\n";

bool parseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  std::int32_t w = 0;
  std::int32_t h = 0;
  if (!parseInt32(std::string_view(text).substr(0, x), w) ||
      !parseInt32(std::string_view(text).substr(x + 1), h)) {
    return false;
  }
  if (w <= 0 || h <= 0 || w > kLargestWindow || h > kLargestWindow) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

} // namespace

std::string_view usageText() {
  return kUsage;
}

std::string versionText() {
  return "mergewave " + std::string(settings::kVersion) + "\n";
}

ParsedPlayOptions parsePlayOptions(const std::vector<std::string>& args) {
  ParsedPlayOptions parsed;
  PlayOptions& o = parsed.options;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--version") {
      o.version = true;
      continue;
    }
    if (!seen.insert(arg).second) {
      parsed.error = arg + " is given twice";
      return parsed;
    }
    if (arg == "--fullscreen") {
      o.fullscreen = true;
      continue;
    }
    if (arg == "--mute") {
      o.mute = true;
      continue;
    }
    if (arg == "--verbose") {
      o.verbose = true;
      continue;
    }
    if (arg == "--fps") {
      o.showFrameRate = true;
      continue;
    }
    if (std::find(kWithValue.begin(), kWithValue.end(), arg) == kWithValue.end()) {
      parsed.error = "unknown option " + quoted(arg) + " (mergewave --help lists them)";
      return parsed;
    }
    if (i + 1 == args.size()) {
      parsed.error = arg + " needs a value";
      return parsed;
    }
    const std::string& value = args[++i];
    if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (!parseUint64(value, seed)) {
        parsed.error = "--seed takes an unsigned 64-bit decimal number, got " + quoted(value);
        return parsed;
      }
      o.seed = seed;
    } else if (arg == "--frames") {
      if (!parseInt32(value, o.frames) || o.frames <= 0) {
        parsed.error = "--frames takes a whole number above 0, got " + quoted(value);
        return parsed;
      }
    } else if (arg == "--size") {
      if (!parseSize(value, o.width, o.height)) {
        parsed.error = "--size takes WIDTHxHEIGHT, each 1 to " + std::to_string(kLargestWindow) +
                       ", such as 1280x720; got " + quoted(value);
        return parsed;
      }
    } else if (arg == "--language") {
      if (value != Translator::kPseudoCode && languageForTag(value) == nullptr) {
        parsed.error = "--language takes en, es, pt-BR, de, fr, ru or pseudo, got " + quoted(value);
        return parsed;
      }
      o.language = value;
    } else if (value.empty()) {
      parsed.error = arg + " needs a file name";
      return parsed;
    } else if (arg == "--store") {
      o.storePath = value;
    } else if (arg == "--record") {
      o.recordPath = value;
    } else if (arg == "--script") {
      o.scriptPath = value;
    } else if (arg == "--watch") {
      o.watch = value;

    } else {
      o.screenshotPath = value;
    }
  }
  if (o.recordPath && o.scriptPath) {
    parsed.error = "--record writes down live play and --script plays a script: use one";
  }
  return parsed;
}

} // namespace mw
