/*
 * Turns a line of script text into an action on a running world. The line is split into words, the
 * first word is looked up in a command table, the number of arguments is checked against that
 * entry, and its handler is called through a member pointer. A handler returns an error text, or
 * nothing when the line ran. Two flags, one for errors and one for failed expectations, are set
 * along the way and not cleared between lines, and the exit status is worked out from them.
 */
#include "script/script_commands.h"

#include "engine/number_format.h"
#include "engine/persistent_store.h"
#include "render/ui_pointer_router.h"
#include "script/script_values.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace mw {
namespace {

// One frame at 60 frames per second, about 0.0167 s. With it, the default limit for `until` comes
// to 1000000 / 60, or roughly 16667 s of frame time.
constexpr float kDefaultFrameTime = 1.0f / 60.0f;
constexpr std::int32_t kDefaultUntilFrames = 1000000;

// The finite test is needed beside the sign test: nan is not below 0, so `seconds < 0` alone would
// let it through. Zero is allowed and gives a frame in which no time passes.
ScriptError readFrameTime(const ScriptWord& word, float& seconds) {
  if (!parseFloat(word.text, seconds) || !std::isfinite(seconds) || seconds < 0) {
    return "a frame time is a number of seconds, at least 0, got " + inQuotes(word.text);
  }
  return std::nullopt;
}

// The time scale is read at the start of a frame, so it is checked just before each one: a
// scale the game set during the previous frame (from GameController.SpeedGame) counts.
ScriptError checkGameTime(const World& world, const float seconds) {
  const float scale = world.time().timeScale();
  if (!std::isfinite(scale) || scale < 0) {
    return "the time scale is " + formatShortestFloat(scale) +
           ", and game time runs only at a time scale that is a number, at least 0";
  }
  // Two finite factors can still overflow: a frame of 3e38 s at scale 2 would be 6e38, past the
  // largest float of about 3.4e38, and the product becomes infinite.
  if (!std::isfinite(seconds * scale)) {
    return "a frame of " + formatShortestFloat(seconds) + " s at time scale " +
           formatShortestFloat(scale) + " is more game time than a float holds";
  }
  return std::nullopt;
}

// Zero passes, so `frame 0.1 0` is a valid line that runs nothing. `what` opens the error message
// and names the argument being read.
ScriptError readCount(const ScriptWord& word, std::int32_t& count, const std::string_view what) {
  if (!parseInt32(word.text, count) || count < 0) {
    return std::string(what) + " is a whole number, at least 0, got " + inQuotes(word.text);
  }
  return std::nullopt;
}

bool isComparison(const std::string_view op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// Answers true for every word but the two equality operators, even for one that is no operator.
// Callers must have passed the word through isComparison first, as `until` does.
bool isOrdering(const std::string_view op) {
  return op != "==" && op != "!=";
}

// Whether `actual OP expected` holds; both sides must be numbers for an ordering.
ScriptError conditionHolds(const std::string& path, const std::string& actual,
                           const std::string_view op, const std::string& expected, bool& holds) {
  if (!isOrdering(op)) {
    // One comparison serves both operators. For 5 against 5, sameValue is true: with `==` that
    // gives true == true, which holds, and with `!=` it gives true == false, which does not.
    holds = sameValue(actual, expected) == (op == "==");
    return std::nullopt;
  }
  float number = 0;
  // `number` is thrown away; the parse only checks that the value read from the game is a number,
  // so that a text gets an error here instead of quietly counting as false.
  if (!parseFloat(actual, number)) {
    return inQuotes(op) + " compares numbers, and " + inQuotes(path) + " is " + inQuotes(actual);
  }
  int order = 0;
  if (!compareNumbers(actual, expected, order)) {
    holds = false; // nan is unordered
    return std::nullopt;
  }
  // `order` is negative, zero or positive as the actual value is below, equal to or above the
  // expected one. The last branch stands for `>=`, the one ordering left by then.
  holds = op == "<" ? order < 0 : op == "<=" ? order <= 0 : op == ">" ? order > 0 : order >= 0;
  return std::nullopt;
}

} // namespace

ScriptSession::ScriptSession(ScriptHost& host, std::ostream& out, std::ostream& err)
    : host_(host), world_(host.world()), out_(out), err_(err) {}

bool ScriptSession::runLine(std::string_view line) {
  // Counted before anything can fail, so blank lines, comments and lines with errors all have a
  // number and the reports match the lines of the script as it was fed in.
  ++linesRun_;
  // A script with Windows line ends leaves a '\r' on each line once the '\n' is gone; kept, it
  // would become part of the last word.
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  const ScriptLine split = splitScriptLine(line, &ScriptSession::takesSelectorNext);
  ScriptError error;
  // A line that could not be split runs nothing, even if some words were read before the fault. A
  // line with no words, blank or only a comment, counts as a success.
  if (!split.error.empty()) {
    error = split.error;
  } else if (!split.words.empty()) {
    error = run(split.words, linesRun_);
  }
  if (!error) {
    return true;
  }
  failed_ = true;
  err_ << "line " << linesRun_ << ": " << *error << '\n';
  err_.flush();
  return false;
}

// An error outranks a failed expectation: a session that had both reports 2. As neither flag is
// reset, a later good line does not bring the status back to 0.
int ScriptSession::status() const {
  return failed_ ? 2 : expectFailed_ ? 1 : 0;
}

void prepareScriptStart(World& world, const std::uint64_t seed) {
  world.random().reseed(seed);
  world.time().setTimeScale(1);
  world.screen() = Screen{1920, 1080};
  // The release is queued after the screen is set, so that its position is converted with the 1920
  // x 1080 screen. With no pointer held, no event is queued.
  if (world.input().pointerHeld()) {
    world.input().queuePointer(Input::EventKind::Up, world.screen().toWindow({0, 0}));
  }
  world.input().setPointerOverUi(false);
}

// Returns null for an unknown name. The table is static, so the pointer it hands out stays valid
// after the call.
const ScriptSession::Command* ScriptSession::findCommand(const std::string_view name) {
  using S = ScriptSession;
  // Which arguments are paths or selectors.
  constexpr std::uint32_t kNoSelector = 0;
  // These are bit masks over the arguments, counted from 0: 1 has bit 0 set, for the first
  // argument, and 3 has bits 0 and 1 set, for the first two.
  constexpr std::uint32_t kFirst = 1;
  constexpr std::uint32_t kFirstTwo = 3;
  static constexpr std::array<Command, 25> kCommands{{
      {"seed", "seed N", 1, 1, kNoSelector, &S::seed},
      {"scene", "scene N", 1, 1, kNoSelector, &S::scene},
      {"frame", "frame [DT [N]]", 0, 2, kNoSelector, &S::frame},
      {"until", "until PATH OP VALUE [MAX [DT]]", 3, 5, kFirst, &S::until},
      {"tap", "tap SEL", 1, 1, kFirst, &S::tap},
      {"tap-ui", "tap-ui SEL", 1, 1, kFirst, &S::tapUi},
      {"click", "click SEL", 1, 1, kFirst, &S::click},
      {"call", "call PATH.OP [ARG]", 1, 2, kFirstTwo, &S::call},
      {"get", "get PATH", 1, 1, kFirst, &S::get},
      {"set", "set PATH VALUE", 2, 2, kFirstTwo, &S::set},
      {"expect", "expect PATH VALUE", 2, 2, kFirst, &S::expect},
      {"count", "count SEL", 1, 1, kFirst, &S::count},
      {"store", "store get int|float KEY, or store set int|float KEY VALUE", 3, 4, kNoSelector,
       &S::store},
      {"log", "log", 0, 0, kNoSelector, &S::log},
      {"pointer", "pointer down X Y, pointer move X Y, pointer up, or pointer cancel", 1, 3,
       kNoSelector, &S::pointer},
      {"zoom", "zoom in|out", 1, 1, kNoSelector, &S::zoom},
      {"pause-request", "pause-request", 0, 0, kNoSelector, &S::pauseRequest},
      {"back", "back", 0, 0, kNoSelector, &S::back},
      {"pointer-over-ui", "pointer-over-ui on|off", 1, 1, kNoSelector, &S::pointerOverUi},
      {"screen", "screen W H [PIXELS_PER_POINT [LEFT TOP RIGHT BOTTOM]]", 2, 7, kNoSelector,
       &S::screen},
      {"timescale", "timescale", 0, 0, kNoSelector, &S::timescale},
      {"ads", "ads, or ads complete", 0, 1, kNoSelector, &S::ads},
      {"links", "links", 0, 0, kNoSelector, &S::links},
      {"purchases", "purchases, or purchases refuse-next", 0, 1, kNoSelector, &S::purchases},
      {"ui-router", "ui-router on|off", 1, 1, kNoSelector, &S::uiRouter},
  }};
  for (const Command& c : kCommands) {
    if (c.name == name) {
      return &c;
    }
  }
  return nullptr;
}

bool ScriptSession::takesSelectorNext(const std::vector<ScriptWord>& before) {
  // The first word is the command itself, so no selector can stand there. The upper limit keeps
  // the shift below at 31 or less, since shifting a 32-bit value by 32 or more is undefined.
  if (before.empty() || before.size() > 32) {
    return false;
  }
  const Command* command = findCommand(before[0].text);
  // `before` includes the command word, so its size less one is the index of the argument coming
  // next. After `set PATH` the size is 2, and 3 >> 1 leaves bit 0 set: a selector may follow.
  // After `expect PATH`, 1 >> 1 is 0, so a '#' there starts a comment.
  return command != nullptr && ((command->selectorArgs >> (before.size() - 1)) & 1u) != 0;
}

// `words` must not be empty, as the first one is read unchecked; runLine skips blank lines for
// that reason. The line number is kept in `line_` because handlers receive only their arguments,
// and `expect` needs it for its report.
ScriptError ScriptSession::run(const std::vector<ScriptWord>& words, const int lineNumber) {
  line_ = lineNumber;
  const Command* command = findCommand(words[0].text);
  if (command == nullptr) {
    return "unknown command " + inQuotes(words[0].text);
  }
  const Args args(words.begin() + 1, words.end());
  // Handlers index their arguments without checking up to the table's minimum, so this test must
  // come before the call. A handler whose forms differ in length, such as `store` or `pointer`,
  // narrows the count further itself.
  if (args.size() < command->minArgs || args.size() > command->maxArgs) {
    return "usage: " + std::string(command->usage) + " (got " + std::to_string(args.size()) +
           (args.size() == 1 ? " argument)" : " arguments)");
  }
  return (this->*command->run)(args);
}

void ScriptSession::print(const std::string_view line) {
  out_ << line << '\n';
  out_.flush();
}

ScriptError ScriptSession::seed(const Args& args) {
  std::uint64_t value = 0;
  if (!parseUint64(args[0].text, value)) {
    return "a seed is an unsigned 64-bit decimal number, got " + inQuotes(args[0].text);
  }
  world_.random().reseed(value);
  return std::nullopt;
}

ScriptError ScriptSession::scene(const Args& args) {
  std::int32_t index = 0;
  if (!parseInt32(args[0].text, index)) {
    return "a scene is given by its number, got " + inQuotes(args[0].text);
  }
  if (!world_.loadSceneNow(index)) {
    return "there is no scene " + std::to_string(index);
  }
  return std::nullopt;
}

ScriptError ScriptSession::frame(const Args& args) {
  // Both values stand unless given: `frame` alone runs one frame of 1/60 s, and `frame 0.5 3` runs
  // three frames of half a second.
  float seconds = kDefaultFrameTime;
  std::int32_t frames = 1;
  if (ScriptError e = args.size() > 0 ? readFrameTime(args[0], seconds) : std::nullopt) {
    return e;
  }
  if (ScriptError e =
          args.size() > 1 ? readCount(args[1], frames, "a frame count") : std::nullopt) {
    return e;
  }
  for (std::int32_t i = 0; i < frames; ++i) {
    // If the time scale turns bad midway, the frames already run are not undone; only the rest are
    // dropped.
    if (ScriptError e = checkGameTime(world_, seconds)) {
      return e;
    }
    world_.runFrame(seconds);
  }
  return std::nullopt;
}

// Runs a frame first and tests the condition after it, so a condition that already holds still
// costs one frame and prints 1. Everything in the line is checked before the first frame, so a
// badly written line leaves the world as it was. Running out of frames is an error, not a failed
// expectation, and so leads to status 2.
ScriptError ScriptSession::until(const Args& args) {
  Result<ParsedPath> path = parsePath(args[0].text);
  if (!path.ok()) {
    return path.error();
  }
  const std::string& op = args[1].text;
  const std::string& expected = args[2].text;
  if (!isComparison(op)) {
    return "until compares with ==, !=, <, <=, > or >=, got " + inQuotes(op);
  }
  float number = 0;
  // The expected value never changes, so it is checked once here; the actual one may change its
  // kind from frame to frame and is checked each time in conditionHolds.
  if (isOrdering(op) && !parseFloat(expected, number)) {
    return inQuotes(op) + " compares numbers, and " + inQuotes(expected) + " is not one";
  }
  std::int32_t limit = kDefaultUntilFrames;
  float seconds = kDefaultFrameTime;
  if (ScriptError e = args.size() > 3 ? readCount(args[3], limit, "MAX") : std::nullopt) {
    return e;
  }
  if (ScriptError e = args.size() > 4 ? readFrameTime(args[4], seconds) : std::nullopt) {
    return e;
  }
  std::string last;
  // The path is resolved once and then only read, until an object comes or goes (the first
  // of a tag may be another one by then) or unless it runs through a field's value.
  std::optional<Result<PathTarget>> target;
  std::uint64_t resolvedAt = 0;
  for (std::int32_t frames = 1; frames <= limit; ++frames) {
    if (ScriptError e = checkGameTime(world_, seconds)) {
      return *e + " (before frame " + std::to_string(frames) + ")";
    }
    world_.runFrame(seconds);
    // The order of the tests matters: `target` is empty in the first round, and its value may be
    // read only once it is set. A target that survives to a later round is known to be good, since
    // a failed one returns below.
    if (!target || target->value().throughFieldValue || resolvedAt != world_.objectSetVersion()) {
      target = resolvePath(world_, path.value());
      resolvedAt = world_.objectSetVersion();
    }
    if (!target->ok()) {
      return target->error() + " (after frame " + std::to_string(frames) + ")";
    }
    last = printTarget(target->value());
    bool holds = false;
    if (ScriptError e = conditionHolds(args[0].text, last, op, expected, holds)) {
      return e;
    }
    if (holds) {
      print(std::to_string(frames));
      return std::nullopt;
    }
  }
  std::string message = "until " + args[0].text + " " + op + " " + expected +
                        ": still false after " + std::to_string(limit) + " frames";
  // With a MAX of 0 no frame ran and no value was read, so the message leaves out the last value
  // instead of quoting an empty one.
  return limit > 0 ? message + " (last value " + inQuotes(last) + ")" : message;
}

ScriptError ScriptSession::store(const Args& args) {
  const std::string& action = args[0].text;
  const std::string& kind = args[1].text;
  const bool isGet = action == "get";
  // The table admits three or four arguments for either form, so the exact count is settled here:
  // `store get int KEY 5` passes the table but is refused at this point.
  if ((!isGet && action != "set") || (kind != "int" && kind != "float") ||
      args.size() != (isGet ? 3u : 4u)) {
    return "usage: store get int|float KEY, or store set int|float KEY VALUE";
  }
  PersistentStore& store = world_.store();
  const std::string& key = args[2].text;
  if (isGet) {
    print(kind == "int" ? std::to_string(store.getInt(key))
                        : formatShortestFloat(store.getFloat(key)));
    return std::nullopt;
  }
  const std::string& value = args[3].text;
  if (kind == "int") {
    std::int32_t i = 0;
    if (!parseInt32(value, i)) {
      return "store set int takes a 32-bit integer, got " + inQuotes(value);
    }
    store.setInt(key, i);
  } else {
    float f = 0;
    if (!parseFloat(value, f)) {
      return "store set float takes a number, got " + inQuotes(value);
    }
    store.setFloat(key, f);
  }
  return std::nullopt;
}

ScriptError ScriptSession::log(const Args&) {
  for (const std::string& line : world_.log().drain()) {
    print(line);
  }
  // A lone "." ends the answer, so that a reader taking it line by line knows where it stops, even
  // when there was nothing to list. `ads`, `links` and `purchases` close their lists the same way.
  print(".");
  return std::nullopt;
}

ScriptError ScriptSession::pointer(const Args& args) {
  const std::string& action = args[0].text;
  // A wrong number of arguments falls through to the usage message: `pointer up 5 5` is within the
  // table's limits but matches neither short form.
  if (action == "up" && args.size() == 1) {
    world_.input().queuePointerUp();
    return std::nullopt;
  }
  if (action == "cancel" && args.size() == 1) {
    world_.input().queuePointer(Input::EventKind::Cancel, world_.input().pointerPosition());
    return std::nullopt;
  }
  if ((action != "down" && action != "move") || args.size() != 3) {
    return "usage: pointer down X Y, pointer move X Y, pointer up, or pointer cancel";
  }
  Vec2 at;
  if (!parseFloat(args[1].text, at.x) || !parseFloat(args[2].text, at.y)) {
    return "pointer " + action + " takes two numbers (screen pixels), got " +
           inQuotes(args[1].text + " " + args[2].text);
  }
  // Script positions are screen pixels and are converted with the screen as it is now, so a
  // `screen` line meant to apply must come earlier.
  world_.input().queuePointer(action == "down" ? Input::EventKind::Down : Input::EventKind::Move,
                              world_.screen().toWindow(at));
  return std::nullopt;
}

ScriptError ScriptSession::pointerOverUi(const Args& args) {
  if (args[0].text != "on" && args[0].text != "off") {
    return "usage: pointer-over-ui on|off";
  }
  world_.input().setPointerOverUi(args[0].text == "on");
  return std::nullopt;
}

ScriptError ScriptSession::screen(const Args& args) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!parseInt32(args[0].text, width) || !parseInt32(args[1].text, height) || width <= 0 ||
      height <= 0) {
    return "screen takes a width and a height in pixels, both above 0, got " +
           inQuotes(args[0].text + " " + args[1].text);
  }
  float pixelsPerPoint = 1;
  // The comparisons are written as negations so that nan is refused too: nan >= 0.25 is false, and
  // its negation is true. The cut-out checks below use the same form.
  if (args.size() >= 3 && (!parseFloat(args[2].text, pixelsPerPoint) ||
                           !(pixelsPerPoint >= 0.25f) || !(pixelsPerPoint <= 8))) {
    return "screen takes pixels per point from 0.25 to 8, got " + inQuotes(args[2].text);
  }
  SafeInsets cut;
  if (args.size() > 3) {
    // The cut-outs come all four or not at all: with the three values before them that makes 7
    // arguments, and 4, 5 or 6 are refused.
    if (args.size() != 7) {
      return "screen takes the pixels its cut-outs take at all four edges: LEFT TOP RIGHT BOTTOM";
    }
    float* const edges[] = {&cut.left, &cut.top, &cut.right, &cut.bottom};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!parseFloat(args[3 + i].text, *edges[i]) || !(*edges[i] >= 0)) {
        return "screen takes cut-outs of 0 pixels or more, got " + inQuotes(args[3 + i].text);
      }
    }
    // At least part of the screen must remain: on a width of 100, cuts of 60 and 40 add up to 100,
    // which is not below 100, and are refused.
    if (!(cut.left + cut.right < static_cast<float>(width)) ||
        !(cut.top + cut.bottom < static_cast<float>(height))) {
      return "screen's cut-outs leave nothing of a " + args[0].text + " x " + args[1].text +
             " screen";
    }
  }
  // The pointer stays on its screen pixel, which is a new window pixel on a new height.
  world_.input().shiftPositions(
      {0, static_cast<float>(height) - static_cast<float>(world_.screen().height)});
  // The new height may be stored only after the shift above, which needs the old one: going from
  // 1080 to 1200 moves positions by 120. No return lies between the shift and the last of these
  // lines, so a refused line changes nothing.
  world_.screen().width = width;
  world_.screen().height = height;
  world_.screen().pixelsPerPoint = pixelsPerPoint;
  world_.screen().safeInsets = cut;
  return std::nullopt;
}

ScriptError ScriptSession::zoom(const Args& args) {
  if (args[0].text != "in" && args[0].text != "out") {
    return "usage: zoom in|out";
  }
  world_.input().queueZoomSteps(args[0].text == "in" ? 1 : -1);
  return std::nullopt;
}

ScriptError ScriptSession::pauseRequest(const Args&) {
  world_.input().queuePauseRequest();
  return std::nullopt;
}

ScriptError ScriptSession::back(const Args&) {
  world_.input().queueBackRequest();
  return std::nullopt;
}

ScriptError ScriptSession::timescale(const Args&) {
  print(formatShortestFloat(world_.time().timeScale()));
  return std::nullopt;
}

ScriptError ScriptSession::ads(const Args& args) {
  if (args.size() == 1) {
    if (args[0].text != "complete") {
      return "usage: ads, or ads complete";
    }
    host_.completeAdLoads();
    return std::nullopt;
  }
  for (const std::string& call : host_.drainAdCalls()) {
    print(call);
  }
  print(".");
  return std::nullopt;
}

ScriptError ScriptSession::links(const Args&) {
  for (const std::string& link : host_.drainOpenedLinks()) {
    print(link);
  }
  print(".");
  return std::nullopt;
}

ScriptError ScriptSession::purchases(const Args& args) {
  if (args.size() == 1) {
    if (args[0].text != "refuse-next") {
      return "usage: purchases, or purchases refuse-next";
    }
    // A host that does not override refuseNextPurchase answers false, so on such a host this form
    // is an error.
    if (!host_.refuseNextPurchase()) {
      return "this game's purchases cannot be refused here";
    }
    return std::nullopt;
  }
  for (const std::string& product : host_.drainPurchases()) {
    print(product);
  }
  print(".");
  return std::nullopt;
}

// The router travels with the world's frame hook, so it lives exactly as long as it is used.
ScriptError ScriptSession::uiRouter(const Args& args) {
  if (args[0].text == "off") {
    world_.setPointerRouter({});
    return std::nullopt;
  }
  if (args[0].text != "on") {
    return "usage: ui-router on|off";
  }
  // The hook captures a shared pointer, so copies of it work with one router and its state. A
  // second `ui-router on` installs a fresh router in place of the earlier one.
  const auto router = std::make_shared<UiPointerRouter>();
  world_.setPointerRouter([router](World& world) { router->route(world); });
  return std::nullopt;
}

} // namespace mw
