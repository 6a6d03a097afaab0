#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

namespace mw {

// Shows the frame-rate readout only when a developer or the player asked for it. The readout keeps
// counting either way; hidden, it is only transparent.
class FrameRateSwitch final : public ComponentOf<FrameRateSwitch> {
public:
  static constexpr std::string_view kTypeName = "FrameRateSwitch";

  void reflect(Reflection& r) override;
  void start() override { apply(); }
  void update() override { apply(); }

  ComponentRef<Label> readout;

private:
  void apply();
};

} // namespace mw
