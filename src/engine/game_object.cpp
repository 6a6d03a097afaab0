/*
 * Changes a scene object and keeps the world and the object's slot in step with it. Active flag,
 * name, tag and components are stored first and reported to the world afterwards, so the new state
 * is in place when the world is called. Activity in the hierarchy is cached per object and passed
 * down from parent to child, while sibling order lives in the parent's `children_` and is changed
 * without a report.
 */
#include "engine/game_object.h"

#include "engine/world.h"

#include <algorithm>

namespace mw {

GameObject::GameObject(World& world, ObjectSlot& slot, const ObjectId id, std::string name,
                       const bool isTemplate, const std::uint64_t serial)
    : world_(&world), slot_(&slot), id_(id), serial_(serial), name_(std::move(name)),
      isTemplate_(isTemplate), transform_(*this) {
  slot_->active = active_;
}

void GameObject::refreshActiveInHierarchy(std::vector<GameObject*>& changed) {
  const GameObject* const parent = parent_.get();
  // The parent's cached flag is read, not recomputed, so a parent has to be refreshed before its
  // children.
  const bool active = active_ && (parent == nullptr || parent->activeInHierarchy_);
  if (active == activeInHierarchy_) {
    // The descendants' flags follow from this one, which did not change.
    return;
  }
  activeInHierarchy_ = active;
  changed.push_back(this);
  for (const ObjectRef& child : children_) {
    if (GameObject* const c = child.get()) {
      c->refreshActiveInHierarchy(changed);
    }
  }
}

std::size_t GameObject::siblingIndex() const {
  const GameObject* parent = parent_.get();
  if (parent == nullptr) {
    return 0;
  }
  const auto& siblings = parent->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), ref()) -
                                  siblings.begin());
}

void GameObject::setSiblingIndex(const std::size_t index) {
  GameObject* parent = parent_.get();
  if (parent == nullptr) {
    return;
  }
  auto& siblings = parent->children_;
  const auto at = std::find(siblings.begin(), siblings.end(), ref());
  if (at == siblings.end()) {
    return;
  }
  siblings.erase(at);
  // The object is already out of the list, so the index counts the others: in A, B, C, moving A to
  // 1 gives B, A, C, and 9 is cut to 2, the end.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                  ref());
}

void GameObject::setActiveFlag(const bool active) {
  active_ = active;
  slot_->active = active;
}

void GameObject::changeActive(const bool active) {
  setActiveFlag(active);
  world_->onActiveChanged(*this);
}

void GameObject::setName(std::string name) {
  name_ = std::move(name);
  world_->onObjectRenamed();
}

void GameObject::setTag(std::string tag) {
  tag_ = std::move(tag);
  world_->onObjectRenamed();
}

Component* GameObject::findComponent(const std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->typeName() == typeName) {
      return c.get();
    }
  }
  return nullptr;
}

Component* GameObject::componentOfType(const ComponentTypeId typeId) const {
  for (const auto& c : components_) {
    if (c->typeId() == typeId) {
      return c.get();
    }
  }
  return nullptr;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  component->owner_ = this;
  component->index_ = static_cast<std::uint32_t>(components_.size());
  // Taken before the move empties the pointer; the component itself stays put when the vector
  // grows.
  Component& added = *component;
  components_.push_back(std::move(component));
  world_->onComponentAdded(*this, added);
  return added;
}

} // namespace mw
