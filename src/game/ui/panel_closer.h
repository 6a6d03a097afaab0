#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

namespace mw {

// A way out of a panel that offers none of its own but its choices: closing it, with the click
// sound, changes nothing else (the bonus panel keeps its token for later).
class PanelCloser final : public ComponentOf<PanelCloser> {
public:
  static constexpr std::string_view kTypeName = "PanelCloser";

  void reflect(Reflection& r) override;

  void Close();

  ObjectRef panel;
};

} // namespace mw
