#pragma once

#include "game/scenes/ui_builder.h"

namespace mw {

class PanelBackdrops;

// The records button under the gems, the records panel and the achievement banner of the menu,
// after everything scripts know; the button and the banner are drawn with the menu's others,
// under `firstPanel` (and its backdrop) and every panel after it.
void buildRecordsPanel(UiBuilder& ui, ObjectRef canvas, ObjectRef firstPanel,
                       PanelBackdrops& backdrops);

} // namespace mw
