#include "engine/game_object.h"

#include "engine/world.h"

#include <algorithm>

namespace mw {

GameObject::GameObject(World& world, const ObjectId id, std::string name, const bool isTemplate,
                       const std::uint64_t serial)
    : world_(&world), id_(id), serial_(serial), name_(std::move(name)), isTemplate_(isTemplate),
      transform_(*this) {}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_.get()) {
    if (!o->active_) {
      return false;
    }
  }
  return true;
}

void GameObject::setActive(const bool active) {
  if (active_ == active) {
    return;
  }
  active_ = active;
  if (active) {
    world_->onActivated(*this);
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
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                  ref());
}

Component* GameObject::findComponent(const std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->typeName() == typeName) {
      return c.get();
    }
  }
  return nullptr;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  world_->onComponentAdded(*this, added);
  return added;
}

} // namespace mw
