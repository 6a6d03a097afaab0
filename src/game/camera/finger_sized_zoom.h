#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/camera/camera_controller.h"

namespace mw {

// On a small screen the match opens a zoom step or two closer, until neighbouring board cells
// are a fingertip apart, so that a finger hits the cell it means. Only once, at the start: from
// then on the zoom is the player's.
class FingerSizedZoom final : public ComponentOf<FingerSizedZoom> {
public:
  static constexpr std::string_view kTypeName = "FingerSizedZoom";

  void reflect(Reflection& r) override;
  void update() override;

  ComponentRef<CameraController> cameraController;
  // World units from one cell's centre to the next.
  float cellPitch = 1.5f;
  // The least distance a fingertip needs, in points.
  float fingerPoints = 44;

private:
  bool done_ = false;
};

} // namespace mw
