#pragma once

#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/vector_math.h"

namespace mw {

// The view onto the board. Orthographic: it shows 2 × orthographicSize world units of height,
// and as much width as the screen's aspect gives, centred on the object's position.
class Camera final : public ComponentOf<Camera> {
public:
  static constexpr std::string_view kTypeName = "Camera";
  void reflect(Reflection& r) override;

  float aspect() const;
  // Screen pixels (origin bottom left) to world; z of the result is the given depth plus the
  // camera's own z, as for a camera looking along +z.
  Vec3 screenToWorld(Vec3 screenPoint) const;
  Vec3 worldToScreen(Vec3 worldPoint) const;

  float orthographicSize = 5;
  bool orthographic = true;
};

} // namespace mw
