/*
 * Carries a component's data over to its copy. `copyFrom` reflects both objects, pairs their
 * fields by position and lets `FieldCopier` write each public pair according to its kind.
 * References go through the `RefRemap` on the way, so the remap has to hold the copied objects
 * before `copyFrom` runs: a reference it does not know keeps pointing at the original.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/reflection.h"

namespace mw {

void RefRemap::add(const ObjectId original, const ObjectRef copy) {
  // The generation takes the upper 32 bits and the index the lower: generation 2, index 5 becomes
  // 0x200000005. `add` and `apply` must build the key the same way.
  const std::uint64_t key = (std::uint64_t{original.generation} << 32) | original.index;
  map_[key] = copy;
}

ObjectRef RefRemap::apply(const ObjectRef ref) const {
  const ObjectId id = ref.id();
  const std::uint64_t key = (std::uint64_t{id.generation} << 32) | id.index;
  const auto it = map_.find(key);
  return it == map_.end() ? ref : it->second;
}

namespace {

ObjectList copyList(const ObjectList& source, const RefRemap& remap) {
  // A null list stays null instead of turning into an empty one.
  if (!source) {
    return nullptr;
  }
  auto copy = makeObjectList();
  copy->reserve(source->size());
  for (const ObjectRef& entry : *source) {
    copy->push_back(remap.apply(entry));
  }
  return copy;
}

// Copies one field of the same declared kind from an original to its copy.
struct FieldCopier {
  const FieldTarget& to;
  const RefRemap& remap;

  template <class T> void operator()(T* const from) const { *std::get<T*>(to) = *from; }
  void operator()(ObjectRef* const from) const { *std::get<ObjectRef*>(to) = remap.apply(*from); }
  void operator()(const ComponentField& from) const {
    *std::get<ComponentField>(to).object = remap.apply(*from.object);
  }
  void operator()(const AssetField& from) const { *std::get<AssetField>(to).ref = *from.ref; }
  void operator()(ObjectList* const from) const {
    *std::get<ObjectList*>(to) = copyList(*from, remap);
  }
  void operator()(ObjectListList* const from) const {
    if (!*from) {
      *std::get<ObjectListList*>(to) = nullptr;
      return;
    }
    auto copy = std::make_shared<std::vector<ObjectList>>();
    for (const ObjectList& inner : **from) {
      copy->push_back(copyList(inner, remap));
    }
    *std::get<ObjectListList*>(to) = copy;
  }
  void operator()(const ComputedField& from) const {
    const auto& target = std::get<ComputedField>(to);
    // A computed field without a setter is skipped, and its getter is not called.
    if (target.set) {
      target.set(from.get());
    }
  }
};

} // namespace

void Component::copyFrom(Component& original, const RefRemap& remap) {
  Reflection from = Reflection::fieldsOnly();
  original.reflect(from);
  Reflection to = Reflection::fieldsOnly();
  reflect(to);
  // Same dynamic type, so both list the same fields in the same order.
  const auto& source = from.fields();
  const auto& target = to.fields();
  for (std::size_t i = 0; i < source.size() && i < target.size(); ++i) {
    if (source[i].access != Access::Public) {
      continue;
    }
    // The source's kind picks the overload; `std::get` throws if the copy's field at the same
    // position is of another kind.
    std::visit(FieldCopier{target[i].target, remap}, source[i].target);
  }
}

Transform& Component::transform() const {
  return owner_->transform();
}

World& Component::world() const {
  return owner_->world();
}

} // namespace mw
