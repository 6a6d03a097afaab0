#include "engine/transform.h"

#include "engine/game_object.h"

namespace mw {

const Transform* Transform::parentTransform() const {
  const GameObject* p = owner_->parent().get();
  return p != nullptr ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parentTransform();
  if (p == nullptr) {
    return localPosition_;
  }
  return p->position() + rotate(p->rotation(), scaled(p->lossyScale(), localPosition_));
}

void Transform::setPosition(const Vec3 world) {
  const Transform* p = parentTransform();
  if (p == nullptr) {
    localPosition_ = world;
    return;
  }
  const Vec3 offset = rotate(inverse(p->rotation()), world - p->position());
  const Vec3 s = p->lossyScale();
  localPosition_ = {s.x != 0 ? offset.x / s.x : 0, s.y != 0 ? offset.y / s.y : 0,
                    s.z != 0 ? offset.z / s.z : 0};
}

Quat Transform::rotation() const {
  const Transform* p = parentTransform();
  return p == nullptr ? localRotation_ : p->rotation() * localRotation_;
}

void Transform::setRotation(const Quat world) {
  const Transform* p = parentTransform();
  localRotation_ = p == nullptr ? world : inverse(p->rotation()) * world;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parentTransform();
  return p == nullptr ? localScale_ : scaled(p->lossyScale(), localScale_);
}

Vec3 Transform::up() const {
  return rotate(rotation(), Vec3{0, 1, 0});
}

void Transform::setUp(const Vec3 direction) {
  setRotation(fromToRotation(Vec3{0, 1, 0}, direction));
}

int Transform::childCount() const {
  return static_cast<int>(owner_->children().size());
}

TransformRef Transform::child(const int index) const {
  const auto& children = owner_->children();
  if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
    return {};
  }
  return children[static_cast<std::size_t>(index)];
}

TransformRef Transform::parent() const {
  return owner_->parent();
}

} // namespace mw
