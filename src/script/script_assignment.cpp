/*
 * Turns the text of a script value into a typed value and writes it to whatever a resolved path
 * points at. assignTarget bundles the world, the target's label and the text into an Assigner,
 * then either visits the field variant with it or hands it to assignProperty for an object's own
 * properties. The type of the target picks the parser. Errors come back as text, and an empty
 * ScriptError means the value was taken.
 */
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/number_format.h"
#include "engine/world.h"
#include "script/script_values.h"

#include <array>
#include <type_traits>

namespace mw {
namespace {

bool isBlank(const char c) {
  return c == ' ' || c == '\t';
}

// `count` numbers separated by blanks, nothing else.
bool parseNumbers(const std::string_view text, float* out, const std::size_t count) {
  // With a count of 2, "1 2 3" reads 1 and 2, skips the blank after the 2 and stops at index 4 of
  // 5, so the final check refuses it.
  std::size_t i = 0;
  for (std::size_t n = 0; n < count; ++n) {
    while (i < text.size() && isBlank(text[i])) {
      ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) {
      ++i;
    }
    // If the text runs out early, start equals its size, so substr yields an empty word instead of
    // throwing and parseFloat decides on it.
    if (!parseFloat(text.substr(start, i - start), out[n])) {
      return false;
    }
  }
  while (i < text.size() && isBlank(text[i])) {
    ++i;
  }
  return i == text.size();
}

bool parseVec(const std::string_view text, Vec2& out) {
  // Parsing into a local array leaves `out` untouched when a later number is bad.
  std::array<float, 2> v{};
  if (!parseNumbers(text, v.data(), v.size())) {
    return false;
  }
  out = {v[0], v[1]};
  return true;
}

bool parseVec(const std::string_view text, Vec3& out) {
  std::array<float, 3> v{};
  if (!parseNumbers(text, v.data(), v.size())) {
    return false;
  }
  out = {v[0], v[1], v[2]};
  return true;
}

bool parseBool(const std::string_view text, bool& out) {
  if (text != "true" && text != "false") {
    return false;
  }
  out = text == "true";
  return true;
}

bool parseText(const std::string_view text, std::string& out) {
  out = std::string(text);
  return true;
}

// The overloads share one name so that the store template can pick a parser by the target's type.
bool parseValue(const std::string_view text, std::int32_t& out) {
  return parseInt32(text, out);
}
bool parseValue(const std::string_view text, float& out) {
  return parseFloat(text, out);
}
bool parseValue(const std::string_view text, bool& out) {
  return parseBool(text, out);
}
bool parseValue(const std::string_view text, std::string& out) {
  return parseText(text, out);
}
bool parseValue(const std::string_view text, Vec2& out) {
  return parseVec(text, out);
}
bool parseValue(const std::string_view text, Vec3& out) {
  return parseVec(text, out);
}

template <class T> constexpr const char* kindName() {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    return "an integer";
  } else if constexpr (std::is_same_v<T, float>) {
    return "a number";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "true or false";
  } else if constexpr (std::is_same_v<T, Vec2>) {
    return "two numbers (\"X Y\")";
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return "three numbers (\"X Y Z\")";
  } else {
    // A type without a branch of its own ends up here, so a new field type needs one to get a
    // fitting error message.
    return "a text";
  }
}

// Visitor over the field variant, with one call operator for each kind of field. The label is a
// copy, but `value` is a view: the script text must outlive the assigner.
struct Assigner {
  World& world;
  const std::string label;
  std::string_view value;

  ScriptError wrongType(const char* kind) const {
    return inQuotes(label) + " takes " + kind + ", got " + inQuotes(value);
  }
  template <class T> ScriptError store(T& target) const {
    // The target is written only after the whole text has parsed, so a refused value leaves it
    // unchanged.
    T parsed{};
    if (!parseValue(value, parsed)) {
      return wrongType(kindName<T>());
    }
    target = parsed;
    return std::nullopt;
  }

  ScriptError operator()(std::int32_t* v) const { return store(*v); }
  ScriptError operator()(float* v) const { return store(*v); }
  ScriptError operator()(bool* v) const { return store(*v); }
  ScriptError operator()(std::string* v) const { return store(*v); }
  ScriptError operator()(Vec2* v) const { return store(*v); }
  ScriptError operator()(Vec3* v) const { return store(*v); }
  ScriptError operator()(ObjectRef* v) const {
    Result<ObjectRef> ref = resolveSelector(world, value);
    if (!ref.ok()) {
      return ref.error();
    }
    *v = ref.value();
    return std::nullopt;
  }
  ScriptError operator()(const ComponentField& f) const {
    Result<ObjectRef> ref = resolveSelector(world, value);
    if (!ref.ok()) {
      return ref.error();
    }
    const GameObject* o = ref.value().get();
    // A selector may resolve to no object; that empty reference is stored as it is, since only an
    // existing object can lack the component.
    if (o != nullptr && o->findComponent(f.componentType) == nullptr) {
      return inQuotes(label) + " takes an object with a " + std::string(f.componentType) +
             ", and object " + inQuotes(o->name()) + " has none";
    }
    *f.object = ref.value();
    return std::nullopt;
  }
  ScriptError operator()(const AssetField& f) const {
    // Tested before the lookup, so "none" clears the reference and can't select an asset of that
    // name.
    if (value == "none") {
      f.ref->asset = nullptr;
      return std::nullopt;
    }
    const Asset* asset = world.resources().find(value);
    if (asset == nullptr) {
      return "there is no asset " + inQuotes(value);
    }
    if (asset->assetType() != f.assetType) {
      return inQuotes(label) + " takes a " + std::string(f.assetType) + ", and asset " +
             inQuotes(value) + " is a " + std::string(asset->assetType());
    }
    f.ref->asset = asset;
    return std::nullopt;
  }
  ScriptError operator()(ObjectList*) const {
    return inQuotes(label) + " is a list: set its entries";
  }
  ScriptError operator()(ObjectListList*) const {
    return inQuotes(label) + " is a list: set its entries";
  }
  ScriptError operator()(const ComputedField& f) const {
    if (!f.set) {
      return inQuotes(label) + " is read-only";
    }
    // The current value is read for its type: it decides which alternative of the variant the text
    // must parse as. If the getter returns a float, "2.5" is parsed as a float, replaces the local
    // copy and then goes to the setter.
    ComputedValue current = f.get();
    const ScriptError parsed = std::visit([this](auto& v) { return store(v); }, current);
    if (parsed) {
      return parsed;
    }
    // The setter may still refuse a value of the right type, for reasons of its own.
    if (!f.set(current)) {
      return inQuotes(label) + " does not take " + inQuotes(value);
    }
    return std::nullopt;
  }
};

ScriptError assignProperty(GameObject& o, const ObjectProperty property, const Assigner& assign) {
  Transform& t = o.transform();
  // Starting from the current position lets a single axis change alone: at (1, 2, 3), setting Y to
  // 5 writes back (1, 5, 3).
  Vec3 v = t.position();
  float* axis = property == ObjectProperty::X   ? &v.x
                : property == ObjectProperty::Y ? &v.y
                : property == ObjectProperty::Z ? &v.z
                                                : nullptr;
  if (axis != nullptr) {
    ScriptError e = assign.store(*axis);
    if (!e) {
      t.setPosition(v);
    }
    return e;
  }
  switch (property) {
  case ObjectProperty::Active: {
    bool active = false;
    ScriptError e = assign.store(active);
    if (!e) {
      o.setActive(active);
    }
    return e;
  }
  case ObjectProperty::Name:
  case ObjectProperty::Tag: {
    std::string text;
    ScriptError e = assign.store(text);
    if (!e && property == ObjectProperty::Name) {
      o.setName(text);
    } else if (!e) {
      o.setTag(text);
    }
    return e;
  }
  case ObjectProperty::Position:
  case ObjectProperty::Scale:
  case ObjectProperty::Rotation: {
    // Here `v` still holds the position, but a successful parse replaces all three components, so
    // none of it leaks into a scale or rotation.
    ScriptError e = assign.store(v);
    if (e) {
      return e;
    }
    if (property == ObjectProperty::Position) {
      t.setPosition(v);
    } else if (property == ObjectProperty::Scale) {
      t.setLocalScale(v);
    } else {
      t.setEulerAngles(v);
    }
    return std::nullopt;
  }
  default:
    return inQuotes(assign.label) + " is read-only";
  }
}

} // namespace

ScriptError assignTarget(World& world, const PathTarget& target, const std::string_view value) {
  const Assigner assign{world, target.label(), value};
  switch (target.kind) {
  case PathTarget::Kind::Object:
  case PathTarget::Kind::Component:
    return inQuotes(target.label()) + " is an object, not a value: set one of its fields";
  case PathTarget::Kind::Field:
    // Checked ahead of the visit so that the flag covers every kind of field, including those
    // whose operators have no read-only check.
    if (target.readOnly) {
      return inQuotes(target.label()) + " is read-only";
    }
    return std::visit(assign, target.field);
  case PathTarget::Kind::Property:
    return assignProperty(*target.object, target.property, assign);
  }
  return std::nullopt;
}

} // namespace mw
