/*
 * Compares each backdrop with its panel and calls setActive only when they differ; an empty panel
 * reference counts as hidden, an empty backdrop is skipped.
 */
#include "game/ui/panel_backdrops.h"

namespace mw {

void PanelBackdrops::add(const ObjectRef panel, const ObjectRef backdrop) {
  pairs_.emplace_back(panel, backdrop);
}

void PanelBackdrops::follow() {
  for (const auto& [panel, backdrop] : pairs_) {
    if (GameObject* const shown = backdrop.get()) {
      const bool wanted = panel && panel->activeSelf();
      if (shown->activeSelf() != wanted) {
        shown->setActive(wanted);
      }
    }
  }
}

} // namespace mw
