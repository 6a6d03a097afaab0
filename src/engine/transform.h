#pragma once

#include "engine/object_ref.h"
#include "engine/vector_math.h"

namespace mw {

class GameObject;

// Position, rotation and scale relative to the parent; the world values are derived through
// the chain of parents.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3 local) { localPosition_ = local; }

  Quat rotation() const;
  void setRotation(Quat world);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat local) { localRotation_ = local; }
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

  Vec3 localScale() const { return localScale_; }
  void setLocalScale(const Vec3 scale) { localScale_ = scale; }
  Vec3 lossyScale() const;

  // The object's local y axis in world space; setting it turns the object by the shortest
  // rotation that points its y axis that way.
  Vec3 up() const;
  void setUp(Vec3 direction);

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

  int childCount() const;
  TransformRef child(int index) const;
  TransformRef parent() const;

private:
  const Transform* parentTransform() const;

  GameObject* owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
};

} // namespace mw
