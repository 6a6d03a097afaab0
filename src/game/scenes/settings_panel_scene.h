#pragma once

#include "game/scenes/ui_builder.h"

namespace mw {

class PanelBackdrops;

struct SettingsPanelParts {
  ObjectRef panel;
  // The object with the SettingsPanel behaviour.
  ObjectRef settings;
};

// The menu's settings button and its panel, after everything scripts know; the button is
// drawn with the menu's others, under `firstPanel` and every panel after it.
SettingsPanelParts buildSettingsPanel(UiBuilder& ui, ObjectRef canvas, ObjectRef firstPanel,
                                      PanelBackdrops& backdrops);

// The language row of the settings panel, made last of all the menu's objects so that every
// object before it keeps its place in the order of creation.
void buildLanguageChoice(UiBuilder& ui, const SettingsPanelParts& parts);

// The row that backs the progress up and restores it, after the language row for the same
// reason.
void buildProgressBackups(UiBuilder& ui, const SettingsPanelParts& parts);

} // namespace mw
