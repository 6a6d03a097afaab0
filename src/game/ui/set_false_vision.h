#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace mw {

// Hides its own object after three seconds of game time shown. The countdown runs only while
// the object is active and restarts only when it runs out, so a pop-up hidden early and shown
// again gets just the rest of its time.
class SetFalseVision final : public ComponentOf<SetFalseVision> {
public:
  static constexpr std::string_view kTypeName = "SetFalseVision";

  void reflect(Reflection& r) override;
  void start() override;
  void update() override;

  float time = 3;
};

} // namespace mw
