#pragma once

#include "engine/object_ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>

namespace mw {

class GameObject;
class Reflection;
class Transform;
class World;

// Maps references inside a template to the matching objects of a fresh copy.
class RefRemap {
public:
  void add(ObjectId original, ObjectRef copy);
  // The copy's counterpart of `ref`, or `ref` itself when it points outside the copied tree.
  ObjectRef apply(ObjectRef ref) const;

private:
  std::map<std::uint64_t, ObjectRef> map_;
};

// Names a component class, so that finding a component of a type is a comparison rather than a
// question to the run-time type system. One address per class, unique in the program.
using ComponentTypeId = const void*;
template <class T> inline constexpr char kComponentTypeTag = 0;
template <class T> constexpr ComponentTypeId componentTypeId() {
  return &kComponentTypeTag<T>;
}

// Everything attached to a scene object: the game's behaviours and the engine's own
// components (labels, images, audio sources, the camera...). The engine calls the life-cycle
// steps: awake when the object comes into being (or is first activated), onEnable whenever it
// becomes active, start before the object's first frame once it is active, update every frame
// while it is active, lateUpdate after every update and timer of the frame (what shows what
// the frame did), onTap when the object is tapped.
class Component {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual std::string_view typeName() const = 0;
  virtual std::unique_ptr<Component> createFresh() const = 0;
  virtual void reflect(Reflection&) {}
  // What a copy inherits from its original: the public fields, with references into the
  // copied tree remapped. Private fields keep the fresh object's defaults.
  virtual void copyFrom(Component& original, const RefRemap& remap);

  virtual void awake() {}
  // After awake, and again each time the object becomes active after having been inactive.
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onTap() {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool hasStarted() const { return started_; }
  ComponentTypeId typeId() const { return typeId_; }

protected:
  // Set once by ComponentOf: what the class is, and whether the frame needs to call its update
  // and its late update.
  void setKind(const ComponentTypeId typeId, const bool updates, const bool lateUpdates) {
    typeId_ = typeId;
    updates_ = updates;
    lateUpdates_ = lateUpdates;
  }

private:
  friend class ComponentSchedule;
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  ComponentTypeId typeId_ = nullptr;
  // Its place among its object's components, which never moves: components are only added.
  std::uint32_t index_ = 0;
  bool updates_ = true;
  bool lateUpdates_ = false;
  bool awoken_ = false;
  bool started_ = false;
};

// Gives a component class its type name (from `kTypeName`), its type id, its fresh-instance
// factory, and tells the frame whether the class has an update and a late update of its own.
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
  ComponentOf() {
    // A class that declares no update of its own has nothing for the frame to call.
    constexpr bool updates = !std::is_same_v<decltype(&Derived::update), void (Component::*)()>;
    constexpr bool lateUpdates =
        !std::is_same_v<decltype(&Derived::lateUpdate), void (Component::*)()>;
    this->setKind(componentTypeId<Derived>(), updates, lateUpdates);
  }
  std::string_view typeName() const override { return Derived::kTypeName; }
  std::unique_ptr<Component> createFresh() const override { return std::make_unique<Derived>(); }
};

} // namespace mw
