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

// The rows of the settings panel added since (the language, vibration), made last of all the
// menu's objects so that every object before them keeps its place in the order of creation.
void buildSettingsAdditions(UiBuilder& ui, const SettingsPanelParts& parts);

// Where a setting's caption or control stands in the panel: its column, its row, and how far
// into the column.
UiPlace settingsRowPlace(int column, int row, float x, float width);

// The row that backs the progress up and restores it, after the language row for the same
// reason.
void buildProgressBackups(UiBuilder& ui, const SettingsPanelParts& parts);

// The battery saver, under the panel's title, made last of all for the same reason.
void buildBatterySaverRow(UiBuilder& ui, const SettingsPanelParts& parts);

} // namespace mw
