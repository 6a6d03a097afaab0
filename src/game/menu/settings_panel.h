#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game/menu/player_settings.h"

namespace mw {

// The menu's settings: effects and music volume, sound on or off, reduced motion, the frame-rate
// readout, vibration, the battery saver, the first match's tips again, the language, the version,
// resetting progress (which the button asks about first), and backing it up and restoring it. Every
// change is kept in the store and applied at once.
class SettingsPanel final : public ComponentOf<SettingsPanel> {
public:
  static constexpr std::string_view kTypeName = "SettingsPanel";

  void reflect(Reflection& r) override;
  void start() override;

  void Open();
  void Close();
  void EffectsLouder() { changeVolume(settings_.effectsVolume, 1); }
  void EffectsQuieter() { changeVolume(settings_.effectsVolume, -1); }
  void MusicLouder() { changeVolume(settings_.musicVolume, 1); }
  void MusicQuieter() { changeVolume(settings_.musicVolume, -1); }
  void ToggleSound();
  void ToggleMotion();
  void ToggleFrameRate();
  void ToggleVibration();
  void ToggleBatterySaver();
  void ShowTipsAgain();
  // The next language: the device's, then each the game ships, round again.
  void NextLanguage();
  // Progress only: gems, upgrades, bonuses and best scores. The settings and the accepted
  // privacy policy stay.
  void ResetProgress();
  // The whole of the progress and the settings to a file and a link, and back from one, as the
  // front end shares them; a script's runner has none.
  void BackUpProgress();
  void RestoreProgress();

  ObjectRef panel;
  ComponentRef<Label> effectsValue;
  ComponentRef<Label> musicValue;
  ComponentRef<Label> soundValue;
  ComponentRef<Label> motionValue;
  ComponentRef<Label> frameRateValue;
  ComponentRef<Label> tipsValue;
  ComponentRef<Label> vibrationValue;
  ComponentRef<Label> batterySaverValue;
  // Whether the progress is safe from being cleared by anyone but the player.
  ComponentRef<Label> storageValue;
  // The language shown: its own name, or "Device language".
  ComponentRef<Label> languageValue;

private:
  void changeVolume(std::int32_t& volume, std::int32_t by);
  void changed();
  void show();
  void playClick();

  PlayerSettings settings_;
};

} // namespace mw
