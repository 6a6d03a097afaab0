#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mw {

// A scene object: tag, name, active flag, place in the hierarchy, transform and components.
// Objects belong to the world; game code holds ObjectRefs, never owning pointers.
class GameObject {
public:
  // `slot` is the world's slot for `id`, which names it from now on.
  GameObject(World& world, ObjectSlot& slot, ObjectId id, std::string name, bool isTemplate,
             std::uint64_t serial);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  ObjectRef ref() const { return {*slot_, id_}; }
  std::uint64_t serial() const { return serial_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);

  bool activeSelf() const { return active_; }
  // Kept up to date as this object and its parents change, since every frame asks it often.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Behaviours set flags every frame that rarely change, so a repeat costs nothing.
  void setActive(const bool active) {
    if (active_ != active) {
      changeActive(active);
    }
  }

  // Templates are stored originals: never updated, never found, only copied.
  bool isTemplate() const { return isTemplate_; }
  bool isDestroyPending() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const ObjectRef& parent() const { return parent_; }
  const std::vector<ObjectRef>& children() const { return children_; }
  // Where it comes among its parent's children: earlier siblings are drawn, and laid out,
  // before later ones. Moving it changes nothing else, its order of creation least of all.
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);

  // The first component of class T. Every component class is final, so the class is the type.
  template <class T> T* getComponent() const {
    static_assert(std::is_final_v<T>, "components are found by their own, final class");
    for (const auto& c : components_) {
      if (c->typeId() == componentTypeId<T>()) {
        return static_cast<T*>(c.get());
      }
    }
    return nullptr;
  }
  Component* findComponent(std::string_view typeName) const;
  // getComponent by the class's id, as a call of its own rather than a loop at every caller.
  Component* componentOfType(ComponentTypeId typeId) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T> T& addComponent() {
    return static_cast<T&>(addComponent(std::make_unique<T>()));
  }
  Component& addComponent(std::unique_ptr<Component> component);

private:
  friend class World;

  // Sets the cached flag of this object and its descendants from their own flags, returning
  // the objects whose flag changed, parents before children.
  void refreshActiveInHierarchy(std::vector<GameObject*>& changed);
  void changeActive(bool active);
  // The object's own flag, and the copy its slot keeps.
  void setActiveFlag(bool active);

  World* world_;
  // Where references to it look, which outlives it.
  ObjectSlot* slot_;
  ObjectId id_;
  std::uint64_t serial_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_;
  bool destroyPending_ = false;
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// A reference to the component of type T on an object; absent once the object is gone.
// Scenes and copies assign `object` alone, so the component found for it is remembered
// together with the object it was found on: a component never leaves its object, and a slot's
// new object has a new id.
template <class T> class ComponentRef {
public:
  ComponentRef() = default;
  ComponentRef(T* component) // NOLINT: assigning a found component reads naturally
      : object(component ? component->gameObject().ref() : ObjectRef{}), found_(component),
        foundOn_(component ? object.id() : ObjectId{}) {}

  // Followed many times a frame: what was found before comes inline, a search as a call.
  [[gnu::always_inline]] T* get() const {
    const GameObject* const owner = object.get();
    if (owner != nullptr && foundOn_ == object.id()) {
      return found_;
    }
    return owner != nullptr ? find(*owner) : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  ObjectRef object;

private:
  T* find(const GameObject& owner) const {
    static_assert(std::is_final_v<T>, "components are found by their own, final class");
    found_ = static_cast<T*>(owner.componentOfType(componentTypeId<T>()));
    // A miss is not remembered: the component may still be added.
    foundOn_ = found_ != nullptr ? object.id() : ObjectId{};
    return found_;
  }

  mutable T* found_ = nullptr;
  mutable ObjectId foundOn_;
};

} // namespace mw
