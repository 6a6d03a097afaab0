/*
 * Turns the arguments of the play command into a PlayOptions, or into one error message, and
 * builds the help and version texts. Each option is first tied to a field or to a small check of
 * its own; a single read then fills those fields, and only afterwards are options that exclude
 * each other looked for. Nothing is printed here: the texts and the error go back to the caller as
 * strings.
 */
#include "app/command_line.h"

#include "app/installed_docs.h"
#include "build_settings.h"
#include "engine/number_format.h"
#include "options/command_options.h"
#include "strings/languages.h"
#include "strings/translator.h"

#include <limits>

namespace mw {
namespace {

// The largest width and the largest height accepted, itself included. The error for a bad --size
// is built from this constant, but the help text names only the smallest size and the default.
constexpr int kLargestWindow = 16384;

// Stops inside an open bracket, because usageText() puts the place of the script protocol document
// there and kUsageEnd closes the bracket. The smallest size and the language codes are plain text
// here, so a change to kSmallestWidth, kSmallestHeight or the accepted languages has to be
// repeated by hand.
constexpr std::string_view kUsageStart =
    "usage: mergewave [play] [OPTIONS]\n"
    "       mergewave script [--store PATH] [--seed N] [FILE]\n"
    "       mergewave simulate [OPTIONS]     (mergewave simulate --help lists them)\n"
    "       mergewave verify [--jobs N] [--time-limit SECONDS] [--shard I/N|slurm] [--out DIR]\n"
    "                        FILE...\n"
    "       mergewave verify --merge DIR...\n"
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
    "  --restore FILE      offer to restore the progress backup FILE (or a progress link) on\n"
    "                      the main menu, after saying what it holds\n"
    "  --resume            go on with the match the game stopped in, paused; with --script\n"
    "                      the script plays it on\n"
    "  --screenshot FILE   save the last frame drawn as a PNG\n"
    "  --frames N          stop after N frames\n"
    "  --size WxH          the window's first size, at least 320x180 (default 1280x720)\n"
    "  --language CODE     show the game in that language (en, es, pt-BR, de, fr, ru, or\n"
    "                      pseudo: every text longer); otherwise the settings' choice, else\n"
    "                      LANGUAGE, LC_ALL, LC_MESSAGES or LANG; a script's answers are\n"
    "                      English in every language\n"
    "  --fullscreen        start in full screen\n"
    "  --mute              no sound\n"
    "  --fps               show the frame-rate readout in the match\n"
    "  --verbose           the game's development lines on standard error (otherwise they\n"
    "                      go to mergewave.log beside the progress store, the four runs\n"
    "                      before in mergewave.log.1 to .4)\n"
    "  In the window: F11 or Alt+Enter switches full screen, F12 saves a screenshot in the\n"
    "  pictures folder ($XDG_PICTURES_DIR, else ~/Pictures) and says where; in a match the\n"
    "  arrow keys move a cursor over the board's cells and Enter or Space taps its cell.\n"
    "  Options are written in full; a value follows its option, or an equals sign\n"
    "  (--frames=60). An option given twice counts as given last, in every command.\n"
    "\n"
    "mergewave script runs the game without a window, driven by a script read from FILE or\n"
    "standard input (see ";

constexpr std::string_view kUsageEnd =
    ").\n"
    "  --store PATH        keep progress in the file PATH (default: in memory, for the run)\n"
    "  --seed N            seed of the random generator (default 0)\n"
    "\n"
    "Every match played in the window is kept as a replay in the folder replays/ beside the\n"
    "progress store (also with --script and --store). mergewave verify plays replays again\n"
    "headless, on every core unless --jobs says, and prints for each the recorded and the\n"
    "replayed score, wave and gems; it exits 0 when all agree, 1 when one does not, 2 when a\n"
    "file cannot be read or a replay plays longer than --time-limit SECONDS (default 120).\n"
    "A FILE may be a replay link too.\n"
    "\n"
    "man mergewave tells more.\n";

// Smaller, the menu's buttons no longer fit beside each other.
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 180;

std::string sizeText(const int width, const int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// Splits at the first lower-case x, so "1280X720" is refused. Returns false for a malformed size
// and for one out of range alike, which is why the caller's message gives both the form and the
// limits.
bool parseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  std::int32_t w = 0;
  std::int32_t h = 0;
  // For "1280x" the second substr starts exactly at the end of the text, which string_view allows:
  // it yields an empty view instead of throwing.
  if (!parseInt32(std::string_view(text).substr(0, x), w) ||
      !parseInt32(std::string_view(text).substr(x + 1), h)) {
    return false;
  }
  // Both ends of the range are accepted: 320x180 passes, 319x180 does not, and neither does
  // 16385x720.
  if (w < kSmallestWidth || h < kSmallestHeight || w > kLargestWindow || h > kLargestWindow) {
    return false;
  }
  // Written only once both numbers have passed, so a refused size leaves the caller's width and
  // height as they were, never half changed.
  width = w;
  height = h;
  return true;
}

} // namespace

std::string usageText() {
  return std::string(kUsageStart) + installedDocument("script-protocol.md") +
         std::string(kUsageEnd);
}

std::string versionText() {
  return "mergewave " + std::string(settings::kVersion) + "\n";
}

// An empty error in the result means the arguments were accepted. When it is not empty, the
// options may already be partly filled in, so callers must look at the error before using them.
ParsedPlayOptions parsePlayOptions(const std::vector<std::string>& args) {
  ParsedPlayOptions parsed;
  // A reference into the result, so whatever the bindings and lambdas below write through it is
  // already in what is returned.
  PlayOptions& o = parsed.options;
  CommandOptions options("mergewave --help lists them");
  options.number("--seed", o.seed);
  options.fileName("--store", o.storePath);
  options.fileName("--record", o.recordPath);
  options.fileName("--script", o.scriptPath);
  options.fileName("--screenshot", o.screenshotPath);
  options.fileName("--watch", o.watch);
  options.fileName("--restore", o.restore);
  options.number("--frames", o.frames, 1, std::numeric_limits<std::int32_t>::max(),
                 "a whole number above 0");
  // A check given to value() answers with an empty string to accept the value and with the message
  // to show otherwise.
  options.value("--size", [&o](const std::string& value) {
    return parseSize(value, o.width, o.height)
               ? std::string()
               : "--size takes WIDTHxHEIGHT, from " + sizeText(kSmallestWidth, kSmallestHeight) +
                     " to " + sizeText(kLargestWindow, kLargestWindow) +
                     ", such as 1280x720; got " + doubleQuoted(value);
  });
  // The pseudo-language is compared by its own code, apart from the lookup of real languages. What
  // is stored is the text as typed, not the language it was matched to.
  options.value("--language", [&o](const std::string& value) {
    if (value != Translator::kPseudoCode && languageForTag(value) == nullptr) {
      return "--language takes en, es, pt-BR, de, fr, ru or pseudo, got " + doubleQuoted(value);
    }
    o.language = value;
    return std::string();
  });
  options.flag("--fullscreen", o.fullscreen);
  options.flag("--mute", o.mute);
  options.flag("--verbose", o.verbose);
  options.flag("--fps", o.showFrameRate);
  options.flag("--resume", o.resume);
  options.flag("--version", o.version);
  const CommandOptions::Reading reading = options.read(args);
  o.help = reading.help;
  parsed.error = reading.error;
  // Leaves before the conflict checks, so a request for help is not answered with a complaint
  // about, say, --record beside --script.
  if (!parsed.error.empty() || o.help) {
    return parsed;
  }
  // Only the first conflict found is reported, so the order decides the message: --watch, --resume
  // and --restore together name just --watch and --resume. Using --resume with --script is let
  // through on purpose, as the help text says the script then plays the match on.
  if (o.recordPath && o.scriptPath) {
    parsed.error = "--record writes down live play and --script plays a script: use one";
  } else if (o.watch && o.scriptPath) {
    parsed.error = "--watch opens a replay for a person and --script plays a script: use one";
  } else if (o.resume && o.recordPath) {
    parsed.error = "--record writes down a session from its start and --resume goes on with a "
                   "match: use one";
  } else if (o.resume && o.watch) {
    parsed.error = "--watch opens a replay and --resume goes on with a match: use one";
  } else if (o.restore && o.scriptPath) {
    parsed.error = "--restore brings progress back for a person and --script plays a script: "
                   "use one";
  } else if (o.restore && (o.watch || o.resume)) {
    // At most one of --watch and --resume can be set here, since the pair was caught above; not
    // --watch therefore means --resume. The explicit std::string is needed because two character
    // pointers cannot be added.
    parsed.error = std::string("--restore brings progress back on the main menu and ") +
                   (o.watch ? "--watch opens a replay" : "--resume goes on with a match") +
                   ": use one";
  }
  return parsed;
}

} // namespace mw
