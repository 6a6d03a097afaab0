#pragma once

#include "platform/headless/headless_platform.h"
#include "platform/headless/script_lexer.h"
#include "platform/headless/script_paths.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace mw {

// Runs the commands of one script against a headless world, printing answers as it goes.
class ScriptSession {
public:
  using Args = std::vector<ScriptWord>;

  ScriptSession(HeadlessPlatform& platform, std::ostream& out, std::ostream& err);

  // Runs one command; an error means the script must stop. `lineNumber` names the line in
  // the reports of failed expectations.
  ScriptError run(const std::vector<ScriptWord>& words, int lineNumber);
  bool anyExpectFailed() const { return expectFailed_; }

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
  ScriptError timescale(const Args& args);
  ScriptError ads(const Args& args);
  ScriptError links(const Args& args);
  ScriptError purchases(const Args& args);
  ScriptError uiRouter(const Args& args);

  ScriptError tapObject(const ScriptWord& selector, bool overUi);
  Result<GameObject*> selectObject(const ScriptWord& selector, std::string_view purpose);
  void print(std::string_view line);

  HeadlessPlatform& platform_;
  World& world_;
  std::ostream& out_;
  std::ostream& err_;
  int line_ = 0;
  bool expectFailed_ = false;
};

} // namespace mw
