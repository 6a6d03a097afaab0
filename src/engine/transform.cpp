/*
 * Derives world position, rotation and scale from local values and the chain of parents, and does
 * so lazily. Setters for world values convert into the parent's frame first, then go through the
 * local setters, which store the value and call invalidate(). That marks the whole subtree stale,
 * and the next read through placement() recomputes what it needs, parents first.
 */
#include "engine/transform.h"

#include "engine/game_object.h"

namespace mw {

const Transform* Transform::parentTransform() const {
  if (!hasParent_) {
    return nullptr;
  }
  // A parent reference that resolves to nothing counts as no parent, so the local values then
  // stand as world values.
  const GameObject* p = owner_->parent().get();
  return p != nullptr ? &p->transform() : nullptr;
}

const Transform::WorldPlacement& Transform::placement() const {
  if (stale_) {
    const Transform* p = parentTransform();
    if (p == nullptr) {
      placement_ = {localPosition_, localRotation_, localScale_};
    } else {
      // This recursion refreshes the parent before the flag below is cleared, so a fresh transform
      // never sits under a stale one, which invalidate() relies on.
      const WorldPlacement& parent = p->placement();
      placement_.position = placedAt(parent, localPosition_);
      placement_.rotation = parent.rotation * localRotation_;
      // Scales multiply axis by axis whatever the rotation, so a turned child of an unevenly
      // scaled parent gets no skew.
      placement_.scale = scaled(parent.scale, localScale_);
    }
    stale_ = false;
  }
  return placement_;
}

void Transform::invalidate() {
  // Descendants of a stale transform are stale already, so repeated moves between reads walk the
  // subtree once.
  if (stale_) {
    return;
  }
  stale_ = true;
  for (const ObjectRef& child : owner_->children()) {
    if (GameObject* const c = child.get()) {
      c->transform().invalidate();
    }
  }
}

Vec3 Transform::placedAt(const WorldPlacement& parent, const Vec3 local) {
  // Scale, then turn, then shift: under a parent at (10, 0, 0) with scale 2 and a quarter turn
  // about z, local (1, 0, 0) lands at (10, 2, 0).
  return parent.position + rotate(parent.rotation, scaled(parent.scale, local));
}

Vec3 Transform::placedPosition() const {
  return parentTransform() == nullptr ? localPosition_ : placement().position;
}

Vec3 Transform::positionAt(const Vec3 local) const {
  const Transform* const p = parentTransform();
  return p == nullptr ? local : placedAt(p->placement(), local);
}

void Transform::setLocalPosition(const Vec3 local) {
  localPosition_ = local;
  invalidate();
}

void Transform::setPosition(const Vec3 world) {
  const Transform* p = parentTransform();
  if (p == nullptr) {
    setLocalPosition(world);
    return;
  }
  const WorldPlacement& parent = p->placement();
  // Undoes placedAt() in reverse order: shift, turn, then scale.
  const Vec3 offset = rotate(inverse(parent.rotation), world - parent.position);
  const Vec3 s = parent.scale;
  // An axis the parent scales to zero cannot be undone; its local value becomes 0 instead of a
  // division by zero.
  setLocalPosition({s.x != 0 ? offset.x / s.x : 0, s.y != 0 ? offset.y / s.y : 0,
                    s.z != 0 ? offset.z / s.z : 0});
}

Quat Transform::rotation() const {
  const Transform* const p = parentTransform();
  if (p == nullptr) {
    return localRotation_;
  }
  // Out of date, the rotation alone is worked out as placement() would, without the place.
  return stale_ ? p->rotation() * localRotation_ : placement_.rotation;
}

void Transform::setLocalRotation(const Quat local) {
  localRotation_ = local;
  invalidate();
}

void Transform::setRotation(const Quat world) {
  const Transform* p = parentTransform();
  // World rotation is parent * local, so the parent's inverse has to multiply from the left.
  setLocalRotation(p == nullptr ? world : inverse(p->rotation()) * world);
}

void Transform::setLocalScale(const Vec3 scale) {
  localScale_ = scale;
  invalidate();
}

Vec3 Transform::lossyScale() const {
  const Transform* const p = parentTransform();
  if (p == nullptr) {
    return localScale_;
  }
  // Out of date, the scale alone is worked out as placement() would, without the turning and
  // placing that take most of its time.
  return stale_ ? scaled(p->lossyScale(), localScale_) : placement_.scale;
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
  // An index outside the children, negative ones included, gives an empty reference.
  if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
    return {};
  }
  return children[static_cast<std::size_t>(index)];
}

TransformRef Transform::parent() const {
  return owner_->parent();
}

} // namespace mw
