/*
 * Runs the game from a text script without a window. runScriptCommand turns the words into
 * ScriptOptions and an input stream; runScript then opens the store, builds the world on it and
 * feeds the lines one at a time to a ScriptSession, which acts on the headless platform through
 * its host. A line the session cannot go on from ends the run at once with status 2. Status 1 can
 * come only from session.status(), asked once the script has ended.
 */
#include "app/script_command.h"

#include "app/installed_docs.h"
#include "drivers/sqlite/sqlite_store.h"
#include "files/named_file.h"
#include "frontend/headless/headless_platform.h"
#include "frontend/headless/headless_script_host.h"
#include "options/command_options.h"
#include "script/script_commands.h"
#include "script/script_line_reader.h"
#include "script/script_paths.h"
#include "script/script_values.h"

#include <fstream>
#include <istream>
#include <ostream>

namespace mw {
namespace {

constexpr int kError = 2;
constexpr std::string_view kCommandName = "mergewave script";
constexpr std::string_view kUsageLine = "usage: mergewave script [--store PATH] [--seed N] [FILE]";

constexpr std::string_view kUsageRest =
    "\n"
    "\n"
    "Runs the game without a window, driven by a script read from FILE, or from standard input\n"
    "when FILE is absent or -, and answers each line on standard output as soon as it has run\n"
    "(see ";

constexpr std::string_view kUsageEnd =
    ").\n"
    "  --store PATH        keep progress in the file PATH (default: in memory, for the run)\n"
    "  --seed N            seed of the random generator (default 0)\n"
    "Exit status: 0 every line ran and every expect held, 1 an expect failed, 2 an error.\n";

// Hands back the exit status, so that a caller can report and leave in one statement.
int fail(std::ostream& err, const std::string& message) {
  err << kCommandName << ": " << message << '\n';
  err.flush();
  return kError;
}

} // namespace

std::string scriptUsage() {
  return std::string(kUsageLine) + std::string(kUsageRest) +
         installedDocument("script-protocol.md") + std::string(kUsageEnd);
}

int runScript(std::istream& in, std::ostream& out, std::ostream& err, const SceneCatalog& scenes,
              const std::function<void(Resources&)>& registerAssets, const ScriptOptions& options) {
  std::unique_ptr<SqliteStore> store = options.storePath
                                           ? SqliteStore::openFile(*options.storePath, err)
                                           : SqliteStore::openInMemory(err);
  // Ends before a line of the script is read. Nothing is printed here, as openFile was given `err`
  // itself.
  if (store->refusedFile()) {
    return kError;
  }
  // The platform takes the store over, so `store` must not be used below this line.
  HeadlessPlatform platform(std::move(store));
  World& world = platform.world();
  // Calling an empty std::function throws, so a caller with no assets to register may pass one.
  if (registerAssets) {
    registerAssets(world.resources());
  }
  world.setSceneCatalog(scenes);
  prepareScriptStart(world, options.seed);

  // The session is built on the host and the host on the platform. Declared in this order, they
  // are destroyed in the reverse one, and none outlives what it refers to.
  HeadlessScriptHost host(platform);
  ScriptSession session(host, out, err);
  std::string line;
  for (int number = 1;; ++number) {
    const ScriptLineRead read = readScriptLine(in, line);
    if (read == ScriptLineRead::End) {
      // A file that opened may still fail to read (a broken disk, a special file).
      if (in.bad()) {
        return fail(err, "the script could not be read to its end");
      }
      return session.status();
    }
    // The run stops instead of skipping the line, since later lines may depend on what it would
    // have done.
    if (read == ScriptLineRead::TooLong) {
      return fail(err, "line " + std::to_string(number) + ": " + scriptLineTooLong());
    }
    if (!session.runLine(line)) {
      return kError;
    }
  }
}

int runScriptCommand(const std::vector<std::string>& args, std::istream& stdinStream,
                     std::ostream& out, std::ostream& err, const SceneCatalog& scenes,
                     const std::function<void(Resources&)>& registerAssets) {
  ScriptOptions options;
  std::vector<std::string> files;
  CommandOptions words(std::string(kUsageLine),
                       [](const std::string& word) { return inQuotes(word); });
  // The callback answers with an empty string when it takes the value, and with the message when
  // it refuses it.
  words
      .value("--store",
             [&options](const std::string& value) {
               // An empty name would give SQLite's throwaway file, which keeps nothing.
               if (value.empty()) {
                 return std::string("--store needs a file name, got \"\"");
               }
               options.storePath = value;
               return std::string();
             })
      .whenMissing("--store needs a PATH");
  words.number("--seed", options.seed).whenMissing("--seed needs a number N");
  words.plainWords(files);
  const CommandOptions::Reading reading = words.read(args);
  if (reading.help) {
    out << scriptUsage();
    out.flush();
    return 0;
  }
  if (!reading.error.empty()) {
    return fail(err, reading.error);
  }
  // All plain words are gathered first, so that the message can name the first two.
  if (files.size() > 1) {
    return fail(err, "only one script FILE may be given, got " + inQuotes(files[0]) + " and " +
                         inQuotes(files[1]));
  }
  const std::optional<std::string> file =
      files.empty() ? std::nullopt : std::optional<std::string>(files[0]);
  // A file that is really called "-" can still be given as "./-".
  if (!file || *file == "-") {
    return runScript(stdinStream, out, err, scenes, registerAssets, options);
  }
  // Asked before the stream is made: a file that does not open sets the stream's fail bit but not
  // its bad bit, so the in.bad() test in runScript would not notice it.
  if (const std::string why = whyUnopenable(*file); !why.empty()) {
    return fail(err, "cannot read " + inQuotes(*file) + ": " + why);
  }
  std::ifstream script(*file);
  return runScript(script, out, err, scenes, registerAssets, options);
}

} // namespace mw
