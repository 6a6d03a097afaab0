#pragma once

#include "engine/component.h"

namespace mw {

// Starts the looping track on its object's audio source when the scene starts; the loop ends
// with the scene.
class BackgroundMusic final : public ComponentOf<BackgroundMusic> {
public:
  static constexpr std::string_view kTypeName = "BackgroundMusic";

  void start() override;
};

} // namespace mw
