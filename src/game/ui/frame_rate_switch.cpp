/*
 * Sets the readout's alpha to 255 when either the developer option or the player preference is on,
 * otherwise to 0, leaving its other channels alone.
 */
#include "game/ui/frame_rate_switch.h"

#include "engine/world.h"

namespace mw {
namespace {

constexpr std::uint8_t kOpaque = 255;

} // namespace

void FrameRateSwitch::reflect(Reflection& r) {
  r.field("readout", readout, kPublic);
}

void FrameRateSwitch::apply() {
  if (Label* const label = readout.get()) {
    const bool shown =
        world().developerOptions().showFrameRate || world().preferences().showFrameRate;
    label->color.a = shown ? kOpaque : 0;
  }
}

} // namespace mw
