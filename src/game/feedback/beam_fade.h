#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/render_components.h"

namespace mw {

// A laser's beam shows for a moment after each shot and fades: the line keeps its two points
// until the next shot, so only its look changes.
class BeamFade final : public ComponentOf<BeamFade> {
public:
  static constexpr std::string_view kTypeName = "BeamFade";

  void start() override;
  void lateUpdate() override;

  static constexpr float kShowSeconds = 0.08f;
  static constexpr float kFadeSeconds = 0.22f;

private:
  ComponentRef<LineRenderer> beam_;
  Color color_;
  Vec3 start_;
  Vec3 end_;
  // Since the last shot; a beam that never fired is not seen.
  float age_ = kShowSeconds + kFadeSeconds;
};

} // namespace mw
