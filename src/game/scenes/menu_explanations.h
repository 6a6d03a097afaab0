#pragma once

namespace mw {

class MenuController;
class SceneWriter;

// What the menu adds after everything else: gems shown as gems, what Escape and back close,
// and the buzz of a refused purchase.
void buildMenuExplanations(SceneWriter& scene, MenuController& controller);

} // namespace mw
