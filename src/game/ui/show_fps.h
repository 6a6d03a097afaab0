#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/number_text.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

namespace mw {

// Keeps a label showing a smoothed frame rate: each frame closes a tenth of the gap between
// the smoothed frame time and the scaled frame time.
class showFPS final : public ComponentOf<showFPS> {
public:
  static constexpr std::string_view kTypeName = "showFPS";

  void reflect(Reflection& r) override;
  void update() override;

  ComponentRef<Label> fpsText;
  float deltaTime = 0;

private:
  NumberText text_;
};

} // namespace mw
