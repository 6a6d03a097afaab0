/*
 * Copies each panel's own active flag to the backdrop paired with it through add.
 */
#include "game/ui/panel_backdrops.h"

#include <algorithm>

namespace mw {

void PanelBackdrops::add(const ObjectRef panel, const ObjectRef backdrop) {
  pairs_.emplace_back(panel, backdrop);
}

bool PanelBackdrops::anyShowing() const {
  return std::any_of(pairs_.begin(), pairs_.end(),
                     [](const auto& pair) { return pair.first && pair.first->activeSelf(); });
}

void PanelBackdrops::follow() {
  for (const auto& [panel, backdrop] : pairs_) {
    if (GameObject* const shown = backdrop.get()) {
      // An empty panel reference counts as hidden, so its backdrop is switched off; setActive runs
      // only on a change.
      const bool wanted = panel && panel->activeSelf();
      if (shown->activeSelf() != wanted) {
        shown->setActive(wanted);
      }
    }
  }
}

} // namespace mw
