/*
 * Builds the menu's settings panel in stages: buildSettingsPanel makes the opening button, the
 * panel and the first rows, and later functions add further rows to the parts it returns.
 * PanelBuilder turns columns and rows into positions, so the stages share one grid. Buttons call
 * operations of a single SettingsPanel component by name, and the labels that show values are
 * assigned to its fields, empty until something writes them. The later stages fetch that component
 * from the returned settings object and so need the first stage done.
 */
#include "game/scenes/settings_panel_scene.h"

#include "build_settings.h"
#include "game/menu/settings_panel.h"
#include "game/menu/stored_settings.h"
#include "game/ui/panel_backdrops.h"

#include <string>

namespace mw {
namespace {

using namespace ui_size;

// Two columns of settings, each a caption and its controls, under the battery saver, which
// stands under the title between the panel's top corners:
//
//   +--------------------------------------------------------------+
//   | [Reset progress]         Settings                  [Close]   |
//   |                     Battery saver [ Off ]                    |
//   |  Effects   [-] 100% [+]          Music     [-] 100% [+]       |
//   |  Sound        [ On ]             Reduced motion  [ Off ]      |
//   |  Frame rate   [ Off ]            Tips       [ Show again ]    |
//   |  Vibration    [ On ]             Language   [ Deutsch ]       |
//   |  Left-handed  [ Off ]            [ Back up ]  [ Restore ]      |
//   |  Progress is saved on this device              Version 1.0.0  |
//   +--------------------------------------------------------------+
// Close stands in the top-right corner, where every panel of ours has it, and resetting progress
// in the top-left, away from every other control. The panel fits the height a phone leaves
// between its cut-outs.
constexpr Vec2 kPanel{1560, 1012};
constexpr float kColumn = 780;
constexpr float kTitleHeight = 58;
// The title's 4 above, 58 of height and 2 below put this row at -64. The grid starts below it, one
// control's height and 4 further down.
constexpr float kHeaderRow = -(4 + kTitleHeight + 2);
constexpr float kFirstRow = kHeaderRow - kControl - 4;
constexpr float kRowStep = kControl + 8;
// Clear of the reset button in the top-left corner.
constexpr float kHeaderRowLeft = 516;

// Places captions and controls on the panel and remembers the newest button's caption. It holds
// references to the builder and the behaviour, so each function makes its own for the length of
// the call.
class PanelBuilder {
public:
  PanelBuilder(UiBuilder& ui, const ObjectRef panel, const ObjectRef settings,
               SettingsPanel& behaviour)
      : ui_(ui), panel_(panel), settings_(settings), behaviour_(behaviour) {}

  // The top-left corner of a grid cell, moved right by x: column 1 with x = 336 gives 40 + 780 +
  // 336 = 1156. Rows go down, so y falls by kRowStep for each.
  Vec2 at(const int column, const int row, const float x) const {
    return {40 + kColumn * static_cast<float>(column) + x,
            kFirstRow - kRowStep * static_cast<float>(row)};
  }

  void caption(const std::string& name, const int column, const int row, std::string text,
               const float width) {
    ui_.label(name, panel_, {anchor::kTopLeft, at(column, row, 0), {width, kControl}},
              std::move(text), kText, TextAlign::Left);
  }

  ObjectRef button(const std::string& name, const int column, const int row, const float x,
                   const float width, std::string text, const std::string& operation) {
    return button(name, {anchor::kTopLeft, at(column, row, x), {width, kControl}}, std::move(text),
                  operation);
  }

  // The grid overload ends here too, so every button made through this class replaces caption_;
  // read lastCaption() before making the next one.
  ObjectRef button(const std::string& name, const UiPlace& place, std::string text,
                   const std::string& operation) {
    const ObjectRef made = ui_.button(name, panel_, place, "UI/Button");
    caption_ = ui_.label(name + " Text", made,
                         {anchor::kCenter, {0, 0}, {place.size.x - 12, kControl - 6}},
                         std::move(text), kText);
    made->getComponent<Button>()->bind(settings_, std::string(SettingsPanel::kTypeName), operation);
    return made;
  }

  // The shown value of a setting: the last button's caption, or a label of its own.
  ObjectRef lastCaption() const { return caption_; }
  ObjectRef value(const std::string& name, const int column, const int row, const float x) {
    return ui_.label(name, panel_, {anchor::kTopLeft, at(column, row, x), {150, kControl}}, "",
                     kText);
  }

  void assign(const std::string_view field, const ObjectRef label) {
    ui_.scene().set(behaviour_, field, label);
  }

  // Caption, [-], value, [+].
  void volume(const std::string& name, const int column, std::string title,
              const std::string& quieter, const std::string& louder, const std::string_view field) {
    // Within the column, minus stands at 250, the value 8 after it and 150 wide, and plus another
    // 8 on, which makes 8 + 150 + 8 = 166 past the minus button. Volumes always take row 0.
    caption(name + " Caption", column, 0, std::move(title), 240);
    button(name + " Quieter", column, 0, 250, kControl, "\u2212", quieter);
    assign(field, value(name + " Volume", column, 0, 250 + kControl + 8));
    button(name + " Louder", column, 0, 250 + kControl + 166, kControl, "+", louder);
  }

  // Caption and a button that shows the setting and changes it.
  void toggle(const std::string& name, const int column, const int row, std::string title,
              const float captionWidth, const float buttonWidth, const std::string& operation,
              const std::string_view field) {
    caption(name + " Caption", column, row, std::move(title), captionWidth);
    // The button starts 16 past the caption. The widest use in buildSettingsPanel, "Motion", ends
    // at 420 + 16 + 260 = 696, inside the column's 780.
    button(name + " Button", column, row, captionWidth + 16, buttonWidth, "", operation);
    // The button's own caption is the value shown, which is why it was made with an empty text.
    assign(field, lastCaption());
  }

private:
  UiBuilder& ui_;
  ObjectRef panel_;
  ObjectRef settings_;
  SettingsPanel& behaviour_;
  ObjectRef caption_;
};

} // namespace

SettingsPanelParts buildSettingsPanel(UiBuilder& ui, const ObjectRef canvas,
                                      const ObjectRef firstPanel, PanelBackdrops& backdrops) {
  SceneWriter& scene = ui.scene();
  const ObjectRef settings = scene.object("Settings");
  auto& behaviour = settings->addComponent<SettingsPanel>();
  settings->addComponent<StoredSettings>();
  scene.clickSound(settings);

  const ObjectRef open = ui.button("Game Settings Button", canvas,
                                   {anchor::kBottomLeft, {40, 40}, {320, kControl}}, "UI/Button");
  ui.label("Game Settings Button Text", open, {anchor::kCenter, {0, 0}, {296, 124}}, "Settings",
           kText);
  open->getComponent<Button>()->bind(settings, std::string(SettingsPanel::kTypeName), "Open");

  const ObjectRef panel =
      ui.hiddenPanel("Settings Panel", canvas, {anchor::kCenter, {0, 0}, kPanel}, "UI/SolidPanel");
  scene.set(behaviour, "panel", panel);
  // The reset button ends at 30 + 470 = 500; that and a gap of 16 are taken off both sides to keep
  // the title centred, leaving 1560 - 2 * 516 = 528.
  ui.label("Settings Title", panel,
           {anchor::kTop, {0, -4}, {kPanel.x - 2 * (500 + 16), kTitleHeight}}, "Settings",
           kBigText);

  PanelBuilder rows(ui, panel, settings, behaviour);
  rows.volume("Effects", 0, "Effects", "EffectsQuieter", "EffectsLouder", "effectsValue");
  rows.volume("Music", 1, "Music", "MusicQuieter", "MusicLouder", "musicValue");
  rows.toggle("Sound", 0, 1, "Sound", 320, 260, "ToggleSound", "soundValue");
  rows.toggle("Motion", 1, 1, "Reduced motion", 420, 260, "ToggleMotion", "motionValue");
  rows.toggle("Frame Rate", 0, 2, "Frame rate", 320, 260, "ToggleFrameRate", "frameRateValue");
  rows.toggle("Tips", 1, 2, "Tips", 260, 400, "ShowTipsAgain", "tipsValue");
  const ObjectRef reset =
      rows.button("Reset Progress Button", {anchor::kTopLeft, {30, -20}, {470, kControl}},
                  "Reset progress", "ResetProgress");
  // Set on the button directly, because PanelBuilder takes only a place, a text and an operation.
  reset->getComponent<Button>()->confirmation =
      "Reset all progress? Gems, upgrades and best scores are lost.";
  // buildBackRequests looks up this name and "Settings Panel", so a rename has to be made there as
  // well.
  rows.button("Settings Close Button", {anchor::kTopRight, {-30, -20}, {260, kControl}}, "Close",
              "Close");
  rows.assign("storageValue",
              ui.label("Settings Storage", panel, {anchor::kBottomLeft, {40, 8}, {1040, 56}}, "",
                       kSmallText, TextAlign::Left));
  ui.label("Settings Version", panel, {anchor::kBottomRight, {-40, 8}, {400, 56}},
           "Version " + std::string(settings::kVersion), kSmallText, TextAlign::Right);

  open->setSiblingIndex(firstPanel->siblingIndex());
  ui.backdropFor(panel, backdrops);
  return {panel, settings};
}

// The same sum as PanelBuilder::at, for callers that place a control of their own in the grid.
// Change the two together, or such controls drift off their rows.
UiPlace settingsRowPlace(const int column, const int row, const float x, const float width) {
  return {anchor::kTopLeft,
          {40 + kColumn * static_cast<float>(column) + x,
           kFirstRow - kRowStep * static_cast<float>(row)},
          {width, kControl}};
}

// Fills row 3 in both columns; buildSettingsPanel uses rows 0 to 2.
void buildSettingsAdditions(UiBuilder& ui, const SettingsPanelParts& parts) {
  auto& behaviour = *parts.settings->getComponent<SettingsPanel>();
  PanelBuilder rows(ui, parts.panel, parts.settings, behaviour);
  rows.toggle("Language", 1, 3, "Language", 260, 440, "NextLanguage", "languageValue");
  rows.toggle("Vibration", 0, 3, "Vibration", 320, 260, "ToggleVibration", "vibrationValue");
}

// This row stands outside the grid, beside the corner buttons: the caption covers 516 to 816 and
// the button 832 to 1092, while Close begins at 1560 - 30 - 260 = 1270.
void buildBatterySaverRow(UiBuilder& ui, const SettingsPanelParts& parts) {
  auto& behaviour = *parts.settings->getComponent<SettingsPanel>();
  PanelBuilder rows(ui, parts.panel, parts.settings, behaviour);
  constexpr float kCaption = 300;
  ui.label("Battery Saver Caption", parts.panel,
           {anchor::kTopLeft, {kHeaderRowLeft, kHeaderRow}, {kCaption, kControl}}, "Battery saver",
           kText, TextAlign::Left);
  rows.button("Battery Saver Button",
              {anchor::kTopLeft, {kHeaderRowLeft + kCaption + 16, kHeaderRow}, {260, kControl}}, "",
              "ToggleBatterySaver");
  // Wired by hand because toggle() can place its parts only by column and row.
  rows.assign("batterySaverValue", rows.lastCaption());
}

void buildProgressBackups(UiBuilder& ui, const SettingsPanelParts& parts) {
  auto& behaviour = *parts.settings->getComponent<SettingsPanel>();
  PanelBuilder rows(ui, parts.panel, parts.settings, behaviour);
  // Two buttons share one cell, 0 to 344 and 360 to 704. They show no setting, so no field is
  // assigned.
  rows.button("Back Up Progress Button", 1, 4, 0, 344, "Back up progress", "BackUpProgress");
  rows.button("Restore Progress Button", 1, 4, 360, 344, "Restore progress", "RestoreProgress");
}

} // namespace mw
