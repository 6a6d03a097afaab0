/*
 * Lets a vibration through when device, preference and gap allow it.
 */
#include "game/feedback/haptic_pulses.h"

#include "engine/world.h"
#include "game_api/device_feedback.h"

namespace mw {

void HapticPulses::update() {
  sinceLast_ += world().time().unscaledDeltaTime();
}

void HapticPulses::pulse() {
  DeviceFeedback* const device = deviceFeedback(world());
  if (device == nullptr || !world().preferences().vibration || sinceLast_ < kGapSeconds) {
    return;
  }
  // Reset only when a pulse goes out, so refused calls do not lengthen the wait.
  sinceLast_ = 0;
  device->vibrate(kMilliseconds);
}

} // namespace mw
