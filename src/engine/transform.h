#pragma once

#include "engine/object_ref.h"
#include "engine/vector_math.h"

namespace mw {

class GameObject;

// Position, rotation and scale relative to the parent; the world values are derived through
// the chain of parents and kept until this transform or one of its parents changes.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Most objects stand at the top, and positions are read many times a frame.
  Vec3 position() const { return hasParent_ ? placedPosition() : localPosition_; }
  void setPosition(Vec3 world);
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 local);
  // The world position that setLocalPosition(local) would give, to the bit, without moving:
  // for a behaviour that tries out places before it settles on one.
  Vec3 positionAt(Vec3 local) const;

  Quat rotation() const;
  void setRotation(Quat world);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat local);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 scale);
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
  // The world values, derived from the parent's exactly as they would be computed afresh.
  struct WorldPlacement {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
  };

  friend class World;

  Vec3 placedPosition() const;
  static Vec3 placedAt(const WorldPlacement& parent, Vec3 local);
  const Transform* parentTransform() const;
  const WorldPlacement& placement() const;
  // This transform's world values and those of every descendant are out of date.
  void invalidate();

  GameObject* owner_;
  // Whether the object was made under a parent, which it keeps for good.
  bool hasParent_ = false;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable WorldPlacement placement_;
  // While set, so is the flag of every descendant.
  mutable bool stale_ = true;
};

} // namespace mw
