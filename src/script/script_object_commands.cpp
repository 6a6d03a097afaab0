/*
 * Finds objects, components and values in the world by path or selector and acts on them. Taps and
 * clicks share one lookup that turns a null object into an error, calls go through the component's
 * own reflection, and reading, setting and expecting a value start from the same path resolution.
 * A failed lookup is returned as the line's error. A failed expectation is not: it is reported on
 * the spot and remembered for the exit status, and the script goes on.
 */
#include "engine/number_format.h"
#include "engine/ui_components.h"
#include "script/script_commands.h"
#include "script/script_values.h"

// The commands that act on objects: taps, clicks, calls and queries of values.

namespace mw {
namespace {

const char* argumentKindName(const ArgumentKind kind) {
  switch (kind) {
  case ArgumentKind::None:
    return "no argument";
  case ArgumentKind::Int:
    return "an integer";
  case ArgumentKind::Float:
    return "a float";
  case ArgumentKind::Text:
    return "a quoted text";
  case ArgumentKind::Object:
    return "an object";
  }
  return "an argument";
}

std::string describeArgument(const Argument& argument) {
  if (const auto* i = std::get_if<std::int32_t>(&argument)) {
    return "the integer " + std::to_string(*i);
  }
  if (const auto* f = std::get_if<float>(&argument)) {
    return "the float " + formatShortestFloat(*f);
  }
  if (const auto* t = std::get_if<std::string>(&argument)) {
    return "the text " + inQuotes(*t);
  }
  if (std::holds_alternative<ObjectRef>(argument)) {
    return "an object";
  }
  return "no argument";
}

// Looks only at the first character after an optional minus sign, so `12abc` and `-.5x` count as
// numeric though neither parses.
bool looksNumeric(const std::string_view text) {
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  return first < text.size() && ((text[first] >= '0' && text[first] <= '9') || text[first] == '.');
}

// An operation's argument as the script wrote it: a quoted text, an integer, a float with a
// '.', or else a selector, read as one only for an operation that takes an object.
Result<Argument> readArgument(World& world, const ScriptWord& word, const OperationInfo& op,
                              const std::string& opLabel) {
  if (word.quoted) {
    return Argument{word.text};
  }
  std::int32_t i = 0;
  if (parseInt32(word.text, i)) {
    return Argument{i};
  }
  float f = 0;
  if (word.text.find('.') != std::string::npos && parseFloat(word.text, f)) {
    return Argument{f};
  }
  // Catches words meant as numbers that neither parse took, such as `1e5`, which has no '.', or
  // 3000000000, which is too large for 32 bits. Without it they would be looked up as selectors.
  if (looksNumeric(word.text)) {
    return Failure{inQuotes(word.text) + " is not an integer or a float"};
  }
  if (op.argument != ArgumentKind::Object) {
    return Failure{"operation " + inQuotes(opLabel) + " takes " + argumentKindName(op.argument) +
                   ", got " + inQuotes(word.text)};
  }
  Result<ObjectRef> ref = resolveSelector(world, word.text);
  if (!ref.ok()) {
    return Failure{ref.error()};
  }
  return Argument{ref.value()};
}

} // namespace

Result<GameObject*> ScriptSession::selectObject(const ScriptWord& selector,
                                                const std::string_view purpose) {
  Result<ObjectRef> ref = resolveSelector(world_, selector.text);
  if (!ref.ok()) {
    return Failure{ref.error()};
  }
  GameObject* object = ref.value().get();
  // The literal word `none` gets a message of its own; any other selector that leads to a null
  // object is quoted back in the next one.
  if (object == nullptr && selector.text == "none") {
    return Failure{std::string(purpose) + " needs an object, not none"};
  }
  if (object == nullptr) {
    return Failure{inQuotes(selector.text) + " is none: there is nothing to " +
                   std::string(purpose)};
  }
  return object;
}

ScriptError ScriptSession::tapObject(const ScriptWord& selector, const bool overUi) {
  Result<GameObject*> object = selectObject(selector, "tap");
  if (!object.ok()) {
    return object.error();
  }
  Input& input = world_.input();
  // The flag is set for this tap alone and then put back, so a state chosen with `pointer-over-ui`
  // outlasts it.
  const bool before = input.pointerOverUi();
  input.setPointerOverUi(overUi);
  world_.tap(*object.value());
  input.setPointerOverUi(before);
  return std::nullopt;
}

ScriptError ScriptSession::tap(const Args& args) {
  return tapObject(args[0], false);
}
ScriptError ScriptSession::tapUi(const Args& args) {
  return tapObject(args[0], true);
}

ScriptError ScriptSession::click(const Args& args) {
  Result<GameObject*> object = selectObject(args[0], "click");
  if (!object.ok()) {
    return object.error();
  }
  auto* button = object.value()->getComponent<Button>();
  if (button == nullptr) {
    return "object " + inQuotes(object.value()->name()) + " has no Button";
  }
  button->click();
  return std::nullopt;
}

ScriptError ScriptSession::call(const Args& args) {
  const std::string& text = args[0].text;
  // The last dot separates the operation from its component: `@Gate.Door.Open` gives the path
  // `@Gate.Door` and the operation `Open`. A '[' after that dot means an indexed item, which is no
  // operation.
  const std::size_t dot = text.rfind('.');
  if (dot == std::string::npos || dot + 1 == text.size() ||
      text.find('[', dot) != std::string::npos) {
    return "call takes PATH.OP, got " + inQuotes(text);
  }
  Result<Component*> component = resolveComponent(world_, std::string_view(text).substr(0, dot));
  if (!component.ok()) {
    return component.error();
  }
  const std::string name = text.substr(dot + 1);
  Reflection reflection(name);
  component.value()->reflect(reflection);
  const OperationInfo* op = reflection.findOperation(name);
  if (op == nullptr) {
    return "no operation " + inQuotes(name) + " on " + std::string(component.value()->typeName());
  }
  const std::string opLabel = std::string(component.value()->typeName()) + "." + name;
  Result<Argument> argument =
      args.size() > 1 ? readArgument(world_, args[1], *op, opLabel) : Result<Argument>(Argument{});
  if (!argument.ok()) {
    return argument.error();
  }
  // The host is told before the operation runs, and so also hears of a call that is then refused
  // for its argument.
  host_.beforeCall(*component.value(), name, argument.value());
  // Only a bare word has been checked against the operation's kind so far. A number or a quoted
  // text of the wrong kind, or a missing argument, is found out here.
  if (!invokeOperation(*op, argument.value())) {
    return "operation " + inQuotes(opLabel) + " takes " + argumentKindName(op->argument) +
           ", got " + describeArgument(argument.value());
  }
  return std::nullopt;
}

ScriptError ScriptSession::get(const Args& args) {
  Result<PathTarget> target = resolvePath(world_, args[0].text);
  if (!target.ok()) {
    return target.error();
  }
  print(printTarget(target.value()));
  return std::nullopt;
}

ScriptError ScriptSession::set(const Args& args) {
  Result<PathTarget> target = resolvePath(world_, args[0].text);
  if (!target.ok()) {
    return target.error();
  }
  return assignTarget(world_, target.value(), args[1].text);
}

ScriptError ScriptSession::expect(const Args& args) {
  Result<PathTarget> target = resolvePath(world_, args[0].text);
  if (!target.ok()) {
    return target.error();
  }
  const std::string actual = printTarget(target.value());
  // Returns no error even on a mismatch, so one run can report several failed expectations.
  if (!sameValue(actual, args[1].text)) {
    expectFailed_ = true;
    err_ << "line " << line_ << ": " << args[0].text << ": expected " << args[1].text << ", got "
         << actual << '\n';
    err_.flush();
  }
  return std::nullopt;
}

ScriptError ScriptSession::count(const Args& args) {
  // Finding no match need not stop a script the way an error does: a count of 0 is printed like
  // any other.
  Result<std::int32_t> matches = countMatches(world_, args[0].text);
  if (!matches.ok()) {
    return matches.error();
  }
  print(std::to_string(matches.value()));
  return std::nullopt;
}

} // namespace mw
