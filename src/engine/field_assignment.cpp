/*
 * Writes one value into one named field of a component, checking its type on the way.
 * assignPublicField has the component describe its fields through reflect, finds the one asked for
 * and lets Assigner pick the overload for that field's target. The checks run in a fixed order, so
 * a private field is reported as NotPublic even when the value's type is wrong too.
 */
#include "engine/field_assignment.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

namespace mw {
namespace {

struct Assigner {
  const FieldValue& value;

  template <class T> bool take(T& out) const {
    if (const T* v = std::get_if<T>(&value)) {
      out = *v;
      return true;
    }
    return false;
  }

  bool operator()(std::int32_t* f) const { return take(*f); }
  // An integer 3 fills a float field as 3.0; beyond 2^24 the conversion may round. The reverse is
  // refused: a float does not fill an integer field.
  bool operator()(float* f) const {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      *f = static_cast<float>(*i);
      return true;
    }
    return take(*f);
  }
  bool operator()(bool* f) const { return take(*f); }
  bool operator()(std::string* f) const { return take(*f); }
  bool operator()(Vec2* f) const { return take(*f); }
  bool operator()(Vec3* f) const { return take(*f); }
  bool operator()(ObjectRef* f) const { return take(*f); }
  bool operator()(const ComponentField& f) const {
    const auto* object = std::get_if<ObjectRef>(&value);
    if (object == nullptr) {
      return false;
    }
    // A reference that resolves to no object skips the component check and is stored as it is. A
    // live target must already carry the component, so add components before assigning references
    // to them.
    const GameObject* target = object->get();
    if (target != nullptr && target->findComponent(f.componentType) == nullptr) {
      return false;
    }
    *f.object = *object;
    return true;
  }
  bool operator()(const AssetField& f) const {
    const auto* asset = std::get_if<const Asset*>(&value);
    // A null asset passes whatever the field's asset type, which lets content empty the field.
    if (asset == nullptr || (*asset != nullptr && (*asset)->assetType() != f.assetType)) {
      return false;
    }
    f.ref->asset = *asset;
    return true;
  }
  bool operator()(ObjectList* f) const {
    const auto* entries = std::get_if<std::vector<ObjectRef>>(&value);
    if (entries == nullptr) {
      return false;
    }
    *f = makeObjectList(*entries);
    return true;
  }
  // No alternative of FieldValue holds a list of lists, so the result is WrongType.
  bool operator()(ObjectListList*) const { return false; }
  bool operator()(const ComputedField& f) const {
    if (!f.set) {
      return false;
    }
    // The branch is chosen at compile time, so ComputedValue is built only from these four kinds.
    // An integer reaches the setter unconverted, and the setter's own answer decides between Ok
    // and WrongType.
    return std::visit(
        [&f](const auto& v) -> bool {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, float> ||
                        std::is_same_v<V, bool> || std::is_same_v<V, std::string>) {
            return f.set(ComputedValue{v});
          } else {
            return false;
          }
        },
        value);
  }
};

} // namespace

AssignResult assignPublicField(Component& component, const std::string_view field,
                               const FieldValue& value) {
  Reflection reflection(field);
  component.reflect(reflection);
  const FieldInfo* info = reflection.findField(field);
  if (info == nullptr) {
    return AssignResult::NoSuchField;
  }
  if (info->access != Access::Public) {
    return AssignResult::NotPublic;
  }
  return std::visit(Assigner{value}, info->target) ? AssignResult::Ok : AssignResult::WrongType;
}

std::string describe(const AssignResult result) {
  switch (result) {
  case AssignResult::Ok:
    return "assigned";
  case AssignResult::NoSuchField:
    return "no such field";
  case AssignResult::NotPublic:
    return "field is private";
  case AssignResult::WrongType:
    return "value of the wrong type";
  }
  return "unknown";
}

} // namespace mw
