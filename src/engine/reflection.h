#pragma once

#include "engine/asset.h"
#include "engine/object_ref.h"
#include "engine/vector_math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mw {

template <class T> class ComponentRef;

enum class Access : std::uint8_t { Public, Private };
inline constexpr Access kPublic = Access::Public;
inline constexpr Access kPrivate = Access::Private;

// Lists have reference semantics, as the game expects: several behaviours may hold the same
// list (a tower reads the spawner's enemy list, board cells share the tier arrays).
using ObjectList = std::shared_ptr<std::vector<ObjectRef>>;
using ObjectListList = std::shared_ptr<std::vector<ObjectList>>;

inline ObjectList makeObjectList(std::vector<ObjectRef> entries = {}) {
  return std::make_shared<std::vector<ObjectRef>>(std::move(entries));
}

struct ComponentField {
  ObjectRef* object;
  std::string_view componentType;
};

struct AssetField {
  AnyAssetRef* ref;
  std::string_view assetType;
};

// A value that is computed rather than stored, shown read-only.
using ComputedValue = std::variant<std::int32_t, float, bool, std::string>;
struct ComputedField {
  std::function<ComputedValue()> get;
  // Empty for a read-only value; returns false for a value of the wrong kind.
  std::function<bool(const ComputedValue&)> set;
};

using FieldTarget =
    std::variant<std::int32_t*, float*, bool*, std::string*, Vec2*, Vec3*, ObjectRef*,
                 ComponentField, AssetField, ObjectList*, ObjectListList*, ComputedField>;

struct FieldInfo {
  std::string_view name;
  Access access;
  FieldTarget target;
};

enum class ArgumentKind : std::uint8_t { None, Int, Float, Text, Object };

using Argument = std::variant<std::monostate, std::int32_t, float, std::string, ObjectRef>;

struct OperationInfo {
  std::string_view name;
  Access access;
  ArgumentKind argument;
  std::function<void(const Argument&)> invoke;
};

// What a behaviour or asset tells about itself: its data model's fields, by the names the
// game uses, and its operations, so that scenes, buttons, timers and scripts reach them by
// name. Built on demand; nothing here runs on the per-frame path.
class Reflection {
public:
  Reflection() = default;
  // Keeps only the fields and operations named `onlyName`: a lookup by name then costs no
  // copy of the whole data model, which a scene's hundreds of assignments would each make.
  explicit Reflection(std::string_view onlyName) : onlyName_(onlyName), filtered_(true) {}
  // Lists the fields alone: what copying a component needs, for every copy a game makes
  // (a shot, an effect), without wrapping every operation in a call of its own.
  static Reflection fieldsOnly();

  void field(std::string_view name, std::int32_t& value, Access access);
  void field(std::string_view name, float& value, Access access);
  void field(std::string_view name, bool& value, Access access);
  void field(std::string_view name, std::string& value, Access access);
  void field(std::string_view name, Vec2& value, Access access);
  void field(std::string_view name, Vec3& value, Access access);
  void field(std::string_view name, ObjectRef& value, Access access);
  void field(std::string_view name, ObjectList& value, Access access);
  void field(std::string_view name, ObjectListList& value, Access access);
  template <class T> void field(std::string_view name, ComponentRef<T>& value, Access access) {
    add(name, access, ComponentField{&value.object, T::kTypeName});
  }
  template <class T> void field(std::string_view name, AssetRef<T>& value, Access access) {
    add(name, access, AssetField{&value, T::kAssetType});
  }
  void property(std::string_view name, std::function<ComputedValue()> get, Access access);
  void property(std::string_view name, std::function<ComputedValue()> get,
                std::function<bool(const ComputedValue&)> set, Access access);

  void operation(std::string_view name, std::function<void()> fn, Access access);
  void operationInt(std::string_view name, std::function<void(std::int32_t)> fn, Access access);
  void operationFloat(std::string_view name, std::function<void(float)> fn, Access access);
  void operationText(std::string_view name, std::function<void(const std::string&)> fn,
                     Access access);
  void operationObject(std::string_view name, std::function<void(ObjectRef)> fn, Access access);

  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OperationInfo>& operations() const { return operations_; }
  const FieldInfo* findField(std::string_view name) const;
  const OperationInfo* findOperation(std::string_view name) const;

private:
  void add(std::string_view name, Access access, FieldTarget target);
  bool keeps(std::string_view name) const { return !filtered_ || name == onlyName_; }
  bool keepsOperation(std::string_view name) const { return !fieldsOnly_ && keeps(name); }
  void addOperation(std::string_view name, Access access, ArgumentKind argument,
                    std::function<void(const Argument&)> invoke);

  std::string_view onlyName_;
  bool filtered_ = false;
  bool fieldsOnly_ = false;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
};

// Runs an operation with an argument of the kind it takes; an integer may stand for a float.
// Returns false, leaving the operation unrun, when the argument does not fit.
bool invokeOperation(const OperationInfo& operation, const Argument& argument);

} // namespace mw
