#include "app/script_command.h"

#include "drivers/sqlite/sqlite_store.h"
#include "frontend/headless/headless_platform.h"
#include "frontend/headless/headless_script_host.h"
#include "script/script_commands.h"
#include "script/script_line_reader.h"
#include "script/script_values.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

namespace mw {
namespace {

constexpr int kError = 2;
constexpr std::string_view kCommandName = "mergewave script";

int fail(std::ostream& err, const std::string& message) {
  err << kCommandName << ": " << message << '\n';
  err.flush();
  return kError;
}

} // namespace

int runScript(std::istream& in, std::ostream& out, std::ostream& err, const SceneCatalog& scenes,
              const std::function<void(Resources&)>& registerAssets, const ScriptOptions& options) {
  std::unique_ptr<SqliteStore> store = options.storePath
                                           ? SqliteStore::openFile(*options.storePath, err)
                                           : SqliteStore::openInMemory(err);
  if (store->refusedFile()) {
    return kError;
  }
  HeadlessPlatform platform(std::move(store));
  World& world = platform.world();
  if (registerAssets) {
    registerAssets(world.resources());
  }
  world.setSceneCatalog(scenes);
  prepareScriptStart(world, options.seed);

  HeadlessScriptHost host(platform);
  ScriptSession session(host, out, err);
  std::string line;
  for (int number = 1;; ++number) {
    const ScriptLineRead read = readScriptLine(in, line);
    if (read == ScriptLineRead::End) {
      return session.status();
    }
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
  std::optional<std::string> file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--store" || arg == "--seed") {
      if (i + 1 == args.size()) {
        return fail(err, arg + (arg == "--store" ? " needs a PATH" : " needs a number N"));
      }
      const std::string& value = args[++i];
      if (arg == "--store") {
        // An empty name would give SQLite's throwaway file, which keeps nothing.
        if (value.empty()) {
          return fail(err, "--store needs a file name, got \"\"");
        }
        options.storePath = value;
      } else if (!parseUint64(value, options.seed)) {
        return fail(err, "--seed takes an unsigned 64-bit decimal number, got " + inQuotes(value));
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return fail(err, "unknown option " + inQuotes(arg) +
                           " (usage: mergewave script [--store PATH] [--seed N] [FILE])");
    } else if (file) {
      return fail(err, "only one script FILE may be given, got " + inQuotes(*file) + " and " +
                           inQuotes(arg));
    } else {
      file = arg;
    }
  }
  if (!file || *file == "-") {
    return runScript(stdinStream, out, err, scenes, registerAssets, options);
  }
  std::error_code ec;
  if (std::filesystem::is_directory(*file, ec)) {
    return fail(err, "cannot read " + inQuotes(*file) + ": it is a folder");
  }
  std::ifstream script(*file);
  if (!script) {
    const bool exists = std::filesystem::exists(*file, ec);
    return fail(err, "cannot read " + inQuotes(*file) +
                         (exists ? ": permission denied or unreadable" : ": no such file"));
  }
  return runScript(script, out, err, scenes, registerAssets, options);
}

} // namespace mw
