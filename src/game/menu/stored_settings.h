#pragma once

#include "engine/component.h"

namespace mw {

// Applies the player's stored settings when a scene starts.
class StoredSettings final : public ComponentOf<StoredSettings> {
public:
  static constexpr std::string_view kTypeName = "StoredSettings";

  void start() override;
};

} // namespace mw
