#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/camera/camera_controller.h"

namespace mw {

// Turns the player's zoom gestures (a pinch step, a notch of the mouse wheel) into the zoom
// buttons' steps, one step per gesture step, so that zooming needs no button.
class ZoomGestures final : public ComponentOf<ZoomGestures> {
public:
  static constexpr std::string_view kTypeName = "ZoomGestures";

  void reflect(Reflection& r) override;
  void update() override;

  ComponentRef<CameraController> cameraController;
};

} // namespace mw
