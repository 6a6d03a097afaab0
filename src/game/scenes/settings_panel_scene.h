#pragma once

#include "game/scenes/ui_builder.h"

namespace mw {

class PanelBackdrops;

// The menu's settings button and its panel, after everything scripts know; the button is
// drawn with the menu's others, under `firstPanel` and every panel after it.
void buildSettingsPanel(UiBuilder& ui, ObjectRef canvas, ObjectRef firstPanel,
                        PanelBackdrops& backdrops);

} // namespace mw
