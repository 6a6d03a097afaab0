/*
 * Sets the alpha of the sprite on its own object from the generator's _hp in each late update:
 * zero unless _hp is exactly 1, otherwise one of two opacities.
 */
#include "game/feedback/wear_warning.h"

#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/world.h"

#include <cmath>

namespace mw {
namespace {

constexpr std::uint8_t kShown = 255;
constexpr std::uint8_t kDimmed = 90;

} // namespace

void WearWarning::reflect(Reflection& r) {
  r.field("generator", generator, kPublic);
}

void WearWarning::start() {
  sign_ = gameObject().getComponent<SpriteRenderer>();
}

void WearWarning::lateUpdate() {
  SpriteRenderer* const sign = sign_.get();
  const Generator* const worn = generator.get();
  if (sign == nullptr || worn == nullptr) {
    return;
  }
  if (worn->_hp != 1) {
    sign->color.a = 0;
    // Rewinding here makes the next warning begin with its bright half.
    clock_ = 0;
    return;
  }
  clock_ += world().time().unscaledDeltaTime();
  // The period is one second: a clock of 1.3 leaves 0.3, bright, and 1.7 leaves 0.7, dimmed.
  const bool bright =
      world().preferences().reducedMotion || std::fmod(clock_, 2 * kBlinkSeconds) < kBlinkSeconds;
  sign->color.a = bright ? kShown : kDimmed;
}

} // namespace mw
