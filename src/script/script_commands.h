#pragma once

#include "script/script_host.h"
#include "script/script_lexer.h"
#include "script/script_paths.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace mw {

// Runs the commands of one script against a host's world, printing answers on `out` and
// failed expectations and errors on `err` as it goes, each line flushed. The runner feeds it a
// file line by line and the page one line per call; both get the same answers.
class ScriptSession {
public:
  using Args = std::vector<ScriptWord>;

  // The host and the streams must outlive the session.
  ScriptSession(ScriptHost& host, std::ostream& out, std::ostream& err);

  // Runs the next line of the script, numbered from 1 in the order lines arrive. An error is
  // reported on `err` as "line N: ..." and false returned; the runner stops there, the page
  // goes on with the next line it is given.
  bool runLine(std::string_view line);
  // Runs one command of a line already split; an error means the script must stop.
  // `lineNumber` names the line in the reports of failed expectations.
  ScriptError run(const std::vector<ScriptWord>& words, int lineNumber);
  bool anyExpectFailed() const { return expectFailed_; }
  // What `mergewave script` would exit with if the script ended here: 0 every line ran and
  // every expectation held, 1 an expectation failed, 2 a line could not run.
  int status() const;
  int linesRun() const { return linesRun_; }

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
    ScriptError (ScriptSession::*run)(const Args&);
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
  ScriptError zoom(const Args& args);
  ScriptError pauseRequest(const Args& args);
  ScriptError back(const Args& args);
  ScriptError timescale(const Args& args);
  ScriptError ads(const Args& args);
  ScriptError links(const Args& args);
  ScriptError purchases(const Args& args);
  ScriptError uiRouter(const Args& args);

  ScriptError tapObject(const ScriptWord& selector, bool overUi);
  Result<GameObject*> selectObject(const ScriptWord& selector, std::string_view purpose);
  void print(std::string_view line);

  ScriptHost& host_;
  World& world_;
  std::ostream& out_;
  std::ostream& err_;
  int line_ = 0;
  int linesRun_ = 0;
  bool expectFailed_ = false;
  bool failed_ = false;
};

// Puts a world where `mergewave script` starts: the random generator seeded, the time scale
// 1, the screen 1920 x 1080, the pointer up and not over the interface. The scene, if any,
// stays until the script loads one.
void prepareScriptStart(World& world, std::uint64_t seed);

} // namespace mw
