#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace mw {

// A short vibration where the device has one, for what a player feels as much as sees: a
// placement, a merge, a refused purchase, an enemy getting through. At most one in every
// quarter second of real time, so that a busy moment does not buzz on; none when the player
// turned vibration off, and none without a device to vibrate (a script, a replay, the desktop).
class HapticPulses final : public ComponentOf<HapticPulses> {
public:
  static constexpr std::string_view kTypeName = "HapticPulses";

  void update() override;

  void pulse();

  static constexpr int kMilliseconds = 20;
  static constexpr float kGapSeconds = 0.25f;

private:
  float sinceLast_ = kGapSeconds;
};

} // namespace mw
