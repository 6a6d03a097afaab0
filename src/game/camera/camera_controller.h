#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/vector_math.h"

namespace mw {

// Sits on the match camera: a drag with the primary pointer moves the view so that the board
// follows the finger, within a rectangle around the origin; the zoom buttons step the size by
// one world unit and widen or narrow that rectangle with it. Every frame the size is fitted to
// the screen's aspect so that another screen shape shows the design width, height or a blend.
class CameraController final : public ComponentOf<CameraController> {
public:
  static constexpr std::string_view kTypeName = "CameraController";

  void reflect(Reflection& r) override;
  void start() override;
  void update() override;

  void ScaleUp();
  void ScaleDown();

  Vec2 DefaultResolution{1920, 1080};
  float WidthOrHeight = 0;

private:
  void LeftMouseDrag();

  float initialSize = 0;
  float targetAspect = 0;
  ComponentRef<Camera> camera;
  Vec3 hit_position;
  Vec3 current_position;
  Vec3 camera_position;
  float clampX = 0.6f;
  float clampY = 3.6f;
};

} // namespace mw
