#pragma once

#include "platform/headless/script_host.h"
#include "platform/headless/script_lexer.h"
#include "platform/headless/script_paths.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The script runner fed one line at a time, for a driver that keeps a session open while its
// world runs (the web page's `mergewave.run`). The commands, their answers and their messages
// are those of `mergewave script`; lines are numbered from 1 in the order they arrive, as in a
// file. Where the runner would stop at an error, the session reports it and goes on with the
// next line it is given, and the status stays 2.
class ScriptLineSession {
public:
  using Args = std::vector<ScriptWord>;

  // The host must outlive the session.
  explicit ScriptLineSession(ScriptHost& host);

  // Runs the next line and returns what `mergewave script` prints for it: the answers of its
  // command, a failed expectation or the error, each ending in a line break, in the order
  // printed.
  std::string runLine(std::string_view line);
  // What `mergewave script` would exit with if the script ended here: 0 every line ran and
  // every expectation held, 1 an expectation failed, 2 a line could not run.
  int status() const;
  int linesRun() const { return lineNumber_; }

  // Whether the next word of a line that starts with `before` is a path or selector, where a
  // leading '#' means a tag rather than a comment.
  static bool takesSelectorNext(const std::vector<ScriptWord>& before);

private:
  struct Command {
    std::string_view name;
    std::string_view usage;
    std::size_t minArgs;
    std::size_t maxArgs;
    // Bit i set: argument i is a path or selector.
    std::uint32_t selectorArgs;
    ScriptError (ScriptLineSession::*run)(const Args&);
  };
  static const Command* findCommand(std::string_view name);

  ScriptError seed(const Args& args);
  ScriptError scene(const Args& args);
  ScriptError frame(const Args& args);
  ScriptError until(const Args& args);
  ScriptError tap(const Args& args);
  ScriptError tapUi(const Args& args);
  ScriptError click(const Args& args);
  ScriptError call(const Args& args);
  ScriptError get(const Args& args);
  ScriptError set(const Args& args);
  ScriptError expect(const Args& args);
  ScriptError count(const Args& args);
  ScriptError store(const Args& args);
  ScriptError log(const Args& args);
  ScriptError pointer(const Args& args);
  ScriptError pointerOverUi(const Args& args);
  ScriptError screen(const Args& args);
  ScriptError timescale(const Args& args);
  ScriptError ads(const Args& args);
  ScriptError links(const Args& args);
  ScriptError purchases(const Args& args);
  ScriptError uiRouter(const Args& args);

  // Runs one command; an error means the runner would stop here.
  ScriptError run(const std::vector<ScriptWord>& words);
  ScriptError tapObject(const ScriptWord& selector, bool overUi);
  Result<GameObject*> selectObject(const ScriptWord& selector, std::string_view purpose);
  void print(std::string_view line);

  ScriptHost& host_;
  World& world_;
  // Both of the runner's streams, so that what a line prints keeps its order.
  std::ostringstream printed_;
  std::ostream& out_;
  std::ostream& err_;
  int lineNumber_ = 0;
  bool expectFailed_ = false;
  bool failed_ = false;
};

// Puts a world where `mergewave script` starts: the random generator seeded, the time scale
// 1, the screen 1920 x 1080, the pointer up and not over the interface. The scene, if any,
// stays until the script loads one.
void prepareScriptStart(World& world, std::uint64_t seed);

} // namespace mw
