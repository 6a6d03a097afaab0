#pragma once

#include "engine/component.h"

namespace mw {

// Behaviours that scenes may carry but that have no effect: no fields, and their start-up,
// per-frame and tap steps are empty. Nothing refers to them.
class AudioManager final : public ComponentOf<AudioManager> {
public:
  static constexpr std::string_view kTypeName = "AudioManager";

  void start() override;
  void update() override;
  void onTap() override;
};

class TowerPlace final : public ComponentOf<TowerPlace> {
public:
  static constexpr std::string_view kTypeName = "TowerPlace";

  void start() override;
  void update() override;
  void onTap() override;
};

} // namespace mw
