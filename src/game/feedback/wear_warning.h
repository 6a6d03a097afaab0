#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/render_components.h"
#include "game/board/generator.h"

namespace mw {

// On a generator's warning sign: it shows, blinking, once the generator has one wave left
// before it wears out (steady for players who asked for less motion).
class WearWarning final : public ComponentOf<WearWarning> {
public:
  static constexpr std::string_view kTypeName = "WearWarning";

  void reflect(Reflection& r) override;
  void start() override;
  void lateUpdate() override;

  ComponentRef<Generator> generator;

  static constexpr float kBlinkSeconds = 0.5f;

private:
  ComponentRef<SpriteRenderer> sign_;
  float clock_ = 0;
};

} // namespace mw
