/*
 * Lends and finds the device feedback under one name; the cast gives null for a lent part of
 * another type.
 */
#include "game_api/device_feedback.h"

#include "engine/world.h"

namespace mw {
namespace {

constexpr std::string_view kFeedbackName = "device feedback";

} // namespace

DeviceFeedback* deviceFeedback(const World& world) {
  return dynamic_cast<DeviceFeedback*>(world.lent(kFeedbackName));
}

void lendDeviceFeedback(World& world, DeviceFeedback* const feedback) {
  world.lend(kFeedbackName, feedback);
}

} // namespace mw
