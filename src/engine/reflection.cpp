/*
 * Collects the named fields and operations an object declares, then finds them by name and runs
 * operations with a checked argument. Fields are kept as pointers to the caller's own variables
 * and names as views, so both must outlive the list. Filters are applied while the list is being
 * filled, so a lookup sees just what was kept. Operations of differing signatures are wrapped into
 * one callable form, and invokeOperation checks the argument's kind before calling it.
 */
#include "engine/reflection.h"

namespace mw {

// Names are not checked for duplicates; a second field of the same name is stored but findField
// returns the first.
void Reflection::add(const std::string_view name, const Access access, FieldTarget target) {
  if (keeps(name)) {
    fields_.push_back({name, access, std::move(target)});
  }
}

Reflection Reflection::fieldsOnly() {
  Reflection r;
  r.fieldsOnly_ = true;
  // Enough for the larger behaviours, so that listing them grows the list once.
  constexpr std::size_t kUsualMostFields = 32;
  r.fields_.reserve(kUsualMostFields);
  return r;
}

// Tests the name filter but not fieldsOnly_, so callers must have passed keepsOperation first.
void Reflection::addOperation(const std::string_view name, const Access access,
                              const ArgumentKind argument,
                              std::function<void(const Argument&)> invoke) {
  if (keeps(name)) {
    operations_.push_back({name, access, argument, std::move(invoke)});
  }
}

// The pointer's type selects the FieldTarget alternative, which is how a reader later learns the
// field's kind.
void Reflection::field(std::string_view name, std::int32_t& value, Access access) {
  add(name, access, &value);
}
void Reflection::field(std::string_view name, float& value, Access access) {
  add(name, access, &value);
}
void Reflection::field(std::string_view name, bool& value, Access access) {
  add(name, access, &value);
}
void Reflection::field(std::string_view name, std::string& value, Access access) {
  add(name, access, &value);
}
void Reflection::field(std::string_view name, Vec2& value, Access access) {
  add(name, access, &value);
}
void Reflection::field(std::string_view name, Vec3& value, Access access) {
  add(name, access, &value);
}
void Reflection::field(std::string_view name, ObjectRef& value, Access access) {
  add(name, access, &value);
}
// Points at the shared pointer itself, not at the list it holds, so a reader can also make the
// field share another list.
void Reflection::field(std::string_view name, ObjectList& value, Access access) {
  add(name, access, &value);
}
void Reflection::field(std::string_view name, ObjectListList& value, Access access) {
  add(name, access, &value);
}
// Leaves set empty, which marks the value read-only; calling an empty std::function throws, so
// test it before use.
void Reflection::property(std::string_view name, std::function<ComputedValue()> get,
                          Access access) {
  add(name, access, ComputedField{std::move(get), {}});
}
void Reflection::property(std::string_view name, std::function<ComputedValue()> get,
                          std::function<bool(const ComputedValue&)> set, Access access) {
  add(name, access, ComputedField{std::move(get), std::move(set)});
}

// Checking before wrapping spares a dropped operation its closure; addOperation alone would refuse
// it too late for that.
void Reflection::operation(std::string_view name, std::function<void()> fn, Access access) {
  if (keepsOperation(name)) {
    addOperation(name, access, ArgumentKind::None, [fn = std::move(fn)](const Argument&) { fn(); });
  }
}

// std::get throws on another kind of argument, so run this through invokeOperation, which rules
// that out.
void Reflection::operationInt(std::string_view name, std::function<void(std::int32_t)> fn,
                              Access access) {
  if (keepsOperation(name)) {
    addOperation(name, access, ArgumentKind::Int,
                 [fn = std::move(fn)](const Argument& a) { fn(std::get<std::int32_t>(a)); });
  }
}

void Reflection::operationFloat(std::string_view name, std::function<void(float)> fn,
                                Access access) {
  if (keepsOperation(name)) {
    addOperation(name, access, ArgumentKind::Float,
                 [fn = std::move(fn)](const Argument& a) { fn(std::get<float>(a)); });
  }
}

void Reflection::operationText(std::string_view name, std::function<void(const std::string&)> fn,
                               Access access) {
  if (keepsOperation(name)) {
    addOperation(name, access, ArgumentKind::Text,
                 [fn = std::move(fn)](const Argument& a) { fn(std::get<std::string>(a)); });
  }
}

void Reflection::operationObject(std::string_view name, std::function<void(ObjectRef)> fn,
                                 Access access) {
  if (keepsOperation(name)) {
    addOperation(name, access, ArgumentKind::Object,
                 [fn = std::move(fn)](const Argument& a) { fn(std::get<ObjectRef>(a)); });
  }
}

// The result points into fields_, so adding another field may leave it dangling, as does
// destroying the Reflection.
const FieldInfo* Reflection::findField(const std::string_view name) const {
  for (const FieldInfo& f : fields_) {
    if (f.name == name) {
      return &f;
    }
  }
  return nullptr;
}

// Null for a fieldsOnly list whatever the name, since no operation was stored.
const OperationInfo* Reflection::findOperation(const std::string_view name) const {
  for (const OperationInfo& op : operations_) {
    if (op.name == name) {
      return &op;
    }
  }
  return nullptr;
}

// True means the operation was called, not that it achieved anything, as the callables return
// nothing.
bool invokeOperation(const OperationInfo& operation, const Argument& argument) {
  switch (operation.argument) {
  case ArgumentKind::None:
    // An operation without a parameter refuses a supplied value instead of ignoring it.
    if (!std::holds_alternative<std::monostate>(argument)) {
      return false;
    }
    operation.invoke(argument);
    return true;
  case ArgumentKind::Int:
    if (!std::holds_alternative<std::int32_t>(argument)) {
      return false;
    }
    operation.invoke(argument);
    return true;
  case ArgumentKind::Float:
    // The integer must become a float here because the wrapper reads a float: 3 arrives as 3.0.
    // Above 2^24 it may round, 16777217 becoming 16777216. The reverse is not offered, so an Int
    // operation refuses 3.0.
    if (const auto* i = std::get_if<std::int32_t>(&argument)) {
      operation.invoke(Argument{static_cast<float>(*i)});
      return true;
    }
    if (!std::holds_alternative<float>(argument)) {
      return false;
    }
    operation.invoke(argument);
    return true;
  case ArgumentKind::Text:
    if (!std::holds_alternative<std::string>(argument)) {
      return false;
    }
    operation.invoke(argument);
    return true;
  case ArgumentKind::Object:
    if (!std::holds_alternative<ObjectRef>(argument)) {
      return false;
    }
    operation.invoke(argument);
    return true;
  }
  // Reached only if the kind is none of the enumerators, as each case above returns.
  return false;
}

} // namespace mw
