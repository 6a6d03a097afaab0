#pragma once

#include "game/feedback/achievement_banner.h"
#include "game/scenes/ui_builder.h"

namespace mw {

class PanelBackdrops;

// The achievement banner at `place` on the canvas, hidden, letting taps through and drawn
// under `firstPanel` and every panel after it, on an object of its own; it waits while a panel
// of `panels` shows, and sounds the scene's achievement chime as it shows.
AchievementBanner& buildAchievementBanner(UiBuilder& ui, ObjectRef canvas, const UiPlace& place,
                                          ObjectRef firstPanel, PanelBackdrops& panels);

} // namespace mw
