#include "game/ui/show_fps.h"

#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/world.h"

#include <cstdint>

namespace mw {

namespace {

constexpr float kSmoothing = 0.1f;

// From 2^23 on every float is already whole, which also lets infinity through: a smoothed
// frame time of zero (a long pause) reads "Infinity" rather than an overflowed integer.
float wholeNotBelow(const float v) {
  if (!(v > -8388608.0f && v < 8388608.0f)) {
    return v;
  }
  const float truncated = static_cast<float>(static_cast<std::int32_t>(v));
  return truncated < v ? truncated + 1.0f : truncated;
}

} // namespace

void showFPS::reflect(Reflection& r) {
  r.field("fpsText", fpsText, kPublic);
  r.field("deltaTime", deltaTime, kPublic);
}

void showFPS::update() {
  deltaTime += (world().time().deltaTime() - deltaTime) * kSmoothing;
  showText(fpsText, text_.of(wholeNotBelow(1.0f / deltaTime),
                             [](const float fps) { return "fps: " + formatGeneral(fps); }));
}

} // namespace mw
