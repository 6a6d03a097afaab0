#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/reflection.h"

namespace mw {

// A tower's shot: flies straight at its target's current position every frame, so it homes in
// on a moving enemy, and deals its damage once the rest of the way fits into one frame's step.
// It belongs to no tower and flies on if the tower that fired it is gone.
class Bullet final : public ComponentOf<Bullet> {
public:
  static constexpr std::string_view kTypeName = "Bullet";

  void reflect(Reflection& r) override;
  void update() override;

  void Seek(TransformRef _target);

private:
  void HitTarget();
  void Damage(TransformRef hit);

  TransformRef target;
  float speed = 10;

public:
  float amount = 0;
};

} // namespace mw
