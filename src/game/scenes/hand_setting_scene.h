#pragma once

#include "game/scenes/ui_builder.h"

namespace mw {

// The settings panel's row for the hand that plays, between resetting progress and closing.
void buildHandSetting(UiBuilder& ui, ObjectRef settingsPanel);

} // namespace mw
