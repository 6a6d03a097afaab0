#pragma once

#include "engine/object_ref.h"
#include "engine/reflection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mw {

class Component;
class GameObject;
class World;

// Empty when a step of the script succeeded, else what went wrong, ready for the error line.
using ScriptError = std::optional<std::string>;

struct Failure {
  std::string why;
};

// A value, or the reason there is none.
template <class T> class Result {
public:
  Result(T value) : value_(std::move(value)) {} // NOLINT: returning a value reads naturally
  Result(Failure failure) : error_(std::move(failure.why)) {} // NOLINT: as above

  bool ok() const { return value_.has_value(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  const std::string& error() const { return error_; }

private:
  std::optional<T> value_;
  std::string error_;
};

// A path as written: a root (`Class`, `@Name`, `#Tag`, optionally `[i]`) and its segments.
struct ParsedPath {
  enum class RootKind { Behaviour, Name, Tag };
  struct Step {
    std::string name; // empty for an index
    std::size_t index = 0;
    bool isIndex() const { return name.empty(); }
  };

  std::string text;
  RootKind rootKind = RootKind::Behaviour;
  std::string rootName;
  std::optional<std::size_t> rootIndex;
  std::vector<Step> steps;
};

enum class ObjectProperty {
  Active,
  ActiveInHierarchy,
  Name,
  Tag,
  X,
  Y,
  Z,
  Position,
  Scale,
  Rotation,
  Up
};

// The place a path reaches.
struct PathTarget {
  enum class Kind { Object, Component, Field, Property };

  Kind kind = Kind::Object;
  GameObject* object = nullptr;   // the object, or the owner of the component or property
  Component* component = nullptr; // for Component
  FieldTarget field;              // for Field
  ObjectProperty property = ObjectProperty::Active;
  // Fields of assets are shared by every object that uses the asset: scripts only read them.
  bool readOnly = false;
  // The path went through the value of a field (a reference, a list, an asset), which may
  // change without any object coming or going, so it must be resolved afresh to be trusted.
  bool throughFieldValue = false;
  // Where on its path the target lies: the path and how many of its steps led here. The text
  // for messages is made only when one is needed, so that a long path costs its length.
  std::shared_ptr<const ParsedPath> path;
  std::size_t depth = 0;
  // The path up to here, as messages show it.
  std::string label() const;
  // Keeps the list an entry lives in alive for as long as the target is used.
  std::shared_ptr<const void> keepAlive;
};

// A name or text as messages show it: 'text'.
std::string inQuotes(std::string_view text);

Result<ParsedPath> parsePath(std::string_view text);
Result<PathTarget> resolvePath(World& world, const ParsedPath& path);
Result<PathTarget> resolvePath(World& world, std::string_view text);

// `none`, or a path that ends on an object: an object, a behaviour (its object), or an object
// or component reference. The result may be absent (`none`, or a reference to nothing).
Result<ObjectRef> resolveSelector(World& world, std::string_view text);

// A path that ends on a behaviour or component: directly, or through a component reference.
Result<Component*> resolveComponent(World& world, std::string_view text);

// The number of live objects a bare root (`#Tag`, `@Name`, `Class`) matches.
Result<std::int32_t> countMatches(World& world, std::string_view text);

} // namespace mw
