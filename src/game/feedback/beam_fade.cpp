/*
 * Takes a change in the line's end points as a new shot, which resets the age that sets the beam's
 * alpha.
 */
#include "game/feedback/beam_fade.h"

#include "engine/game_object.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>

namespace mw {

void BeamFade::start() {
  beam_ = gameObject().getComponent<LineRenderer>();
  if (const LineRenderer* const beam = beam_.get()) {
    color_ = beam->color;
    start_ = beam->start;
    end_ = beam->end;
  }
}

void BeamFade::lateUpdate() {
  LineRenderer* const beam = beam_.get();
  if (beam == nullptr) {
    return;
  }
  if (beam->start != start_ || beam->end != end_) {
    start_ = beam->start;
    end_ = beam->end;
    age_ = 0;
  } else {
    age_ += world().time().unscaledDeltaTime();
  }
  // Full alpha until 0.08 s, none from 0.30 s on; at 0.19 s fading is 0.5.
  const float fading = std::clamp((age_ - kShowSeconds) / kFadeSeconds, 0.0f, 1.0f);
  beam->color.a =
      static_cast<std::uint8_t>(std::lround(static_cast<float>(color_.a) * (1 - fading)));
}

} // namespace mw
