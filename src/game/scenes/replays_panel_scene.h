#pragma once

#include "game/scenes/ui_builder.h"

namespace mw {

class DailyMatch;

class PanelBackdrops;

// The daily match and replays buttons beside the shop, and the replays panel, after
// everything scripts know; the buttons are drawn with the menu's others, under
// `firstPanel` and every panel after it. Returns the daily match's behaviour.
DailyMatch& buildReplaysPanel(UiBuilder& ui, ObjectRef canvas, ObjectRef firstPanel,
                              PanelBackdrops& backdrops);

} // namespace mw
