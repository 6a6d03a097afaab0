#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// A scene object: tag, name, active flag, place in the hierarchy, transform and components.
// Objects belong to the world; game code holds ObjectRefs, never owning pointers.
class GameObject {
public:
  GameObject(World& world, ObjectId id, std::string name, bool isTemplate, std::uint64_t serial);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  ObjectRef ref() const { return {world_, id_}; }
  std::uint64_t serial() const { return serial_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Templates are stored originals: never updated, never found, only copied.
  bool isTemplate() const { return isTemplate_; }
  bool isDestroyPending() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  ObjectRef parent() const { return parent_; }
  const std::vector<ObjectRef>& children() const { return children_; }
  // Where it comes among its parent's children: earlier siblings are drawn, and laid out,
  // before later ones. Moving it changes nothing else, its order of creation least of all.
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);

  template <class T> T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) {
        return typed;
      }
    }
    return nullptr;
  }
  Component* findComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T> T& addComponent() {
    return static_cast<T&>(addComponent(std::make_unique<T>()));
  }
  Component& addComponent(std::unique_ptr<Component> component);

private:
  friend class World;

  World* world_;
  ObjectId id_;
  std::uint64_t serial_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool isTemplate_;
  bool destroyPending_ = false;
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// A reference to the component of type T on an object; absent once the object is gone.
template <class T> class ComponentRef {
public:
  ComponentRef() = default;
  ComponentRef(T* component) // NOLINT: assigning a found component reads naturally
      : object(component ? component->gameObject().ref() : ObjectRef{}) {}

  T* get() const {
    GameObject* owner = object.get();
    return owner ? owner->template getComponent<T>() : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  ObjectRef object;
};

} // namespace mw
