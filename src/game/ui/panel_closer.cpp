/*
 * Closes a panel on request, first playing the click of its own object if that has an AudioSource.
 */
#include "game/ui/panel_closer.h"

#include "engine/audio.h"
#include "engine/scene_refs.h"

namespace mw {

void PanelCloser::reflect(Reflection& r) {
  r.field("panel", panel, kPublic);
  r.operation(
      "Close", [this] { Close(); }, kPublic);
}

void PanelCloser::Close() {
  const GameObject* const shown = panel.get();
  // A panel already hidden gets no second click.
  if (shown == nullptr || !shown->activeSelf()) {
    return;
  }
  if (AudioSource* const click = gameObject().getComponent<AudioSource>()) {
    click->play();
  }
  deactivate(panel);
}

} // namespace mw
