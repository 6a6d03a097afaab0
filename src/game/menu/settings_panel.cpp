/*
 * Drives the settings panel from two sources: settings_, a copy of the player's settings held in
 * memory, and the store itself, which the tips, the language and the progress go to directly. A
 * toggle or volume button alters settings_ and ends in changed(), which clicks, saves, applies and
 * redraws. show() fills the labels from settings_ and the store and changes neither, so it has to
 * run after the write it is to display. Resetting progress writes the store in one transaction and
 * then asks for the menu scene again.
 */
#include "game/menu/settings_panel.h"

#include "engine/audio.h"
#include "engine/persistent_store.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/menu/difficulty_keys.h"
#include "game/menu/progress_keys.h"
#include "game/menu/settings_keys.h"
#include "game/records/record_keys.h"
#include "game_api/language_choice.h"
#include "game_api/progress_backups.h"
#include "strings/languages.h"

#include <algorithm>
#include <string>

namespace mw {
namespace {

constexpr int kMainMenuScene = 0;

std::string onOff(const bool on) {
  return on ? "On" : "Off";
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// one is added. AskingBrowser breaks out to the last return, which also gives a value outside the
// enum a text.
std::string keepingText(const StoreKeeping keeping) {
  switch (keeping) {
  case StoreKeeping::OnDevice:
    return "Progress is saved on this device";
  case StoreKeeping::PromisedByBrowser:
    return "The browser keeps your progress";
  case StoreKeeping::BrowserMayClear:
    return "The browser may clear your progress when short of space";
  case StoreKeeping::AskingBrowser:
    break;
  }
  return "Asking the browser to keep your progress";
}

// Choices count from 1, with 0 for the device's language: with three languages shipped, 3 names
// shipped[2] and 4 falls back to "Device language". Testing for less than 1 first matters, as a
// negative choice cast to size_t would turn into a huge index.
std::string languageName(const std::int32_t choice) {
  const std::span<const Language* const> shipped = shippedLanguages();
  if (choice < 1 || static_cast<std::size_t>(choice) > shipped.size()) {
    return "Device language";
  }
  return std::string(shipped[static_cast<std::size_t>(choice) - 1]->name);
}

std::string percent(const std::int32_t tenths) {
  return std::to_string(tenths * 10) + "%";
}

} // namespace

// The operations capture `this`, so they can be called only while this component is alive and at
// the same address.
void SettingsPanel::reflect(Reflection& r) {
  r.field("panel", panel, kPublic);
  r.field("effectsValue", effectsValue, kPublic);
  r.field("musicValue", musicValue, kPublic);
  r.field("soundValue", soundValue, kPublic);
  r.field("motionValue", motionValue, kPublic);
  r.field("frameRateValue", frameRateValue, kPublic);
  r.field("tipsValue", tipsValue, kPublic);
  r.field("vibrationValue", vibrationValue, kPublic);
  r.field("batterySaverValue", batterySaverValue, kPublic);
  r.field("storageValue", storageValue, kPublic);
  r.field("languageValue", languageValue, kPublic);
  r.operation(
      "Open", [this] { Open(); }, kPublic);
  r.operation(
      "Close", [this] { Close(); }, kPublic);
  r.operation(
      "EffectsLouder", [this] { EffectsLouder(); }, kPublic);
  r.operation(
      "EffectsQuieter", [this] { EffectsQuieter(); }, kPublic);
  r.operation(
      "MusicLouder", [this] { MusicLouder(); }, kPublic);
  r.operation(
      "MusicQuieter", [this] { MusicQuieter(); }, kPublic);
  r.operation(
      "ToggleSound", [this] { ToggleSound(); }, kPublic);
  r.operation(
      "ToggleMotion", [this] { ToggleMotion(); }, kPublic);
  r.operation(
      "ToggleFrameRate", [this] { ToggleFrameRate(); }, kPublic);
  r.operation(
      "ShowTipsAgain", [this] { ShowTipsAgain(); }, kPublic);
  r.operation(
      "ToggleVibration", [this] { ToggleVibration(); }, kPublic);
  r.operation(
      "ToggleBatterySaver", [this] { ToggleBatterySaver(); }, kPublic);
  r.operation(
      "ResetProgress", [this] { ResetProgress(); }, kPublic);
  r.operation(
      "NextLanguage", [this] { NextLanguage(); }, kPublic);
  r.operation(
      "BackUpProgress", [this] { BackUpProgress(); }, kPublic);
  r.operation(
      "RestoreProgress", [this] { RestoreProgress(); }, kPublic);
}

// Fills the labels without showing the panel or applying anything; the panel's object is left as
// the scene has it.
void SettingsPanel::start() {
  settings_ = PlayerSettings::load(world().store());
  show();
}

void SettingsPanel::playClick() {
  if (AudioSource* const click = gameObject().getComponent<AudioSource>()) {
    click->play();
  }
}

void SettingsPanel::Open() {
  playClick();
  // Read again because changed() saves from this copy: an old one could put back values that were
  // altered in the store since start().
  settings_ = PlayerSettings::load(world().store());
  show();
  activate(panel);
}

void SettingsPanel::Close() {
  playClick();
  deactivate(panel);
}

// `volume` refers to a field of settings_, so changed() saves and applies the new value. At either
// end the clamp holds it, 0 and -1 giving 0, yet the press still clicks and saves.
void SettingsPanel::changeVolume(std::int32_t& volume, const std::int32_t by) {
  volume = std::clamp<std::int32_t>(volume + by, 0, PlayerSettings::kFullVolume);
  changed();
}

void SettingsPanel::ToggleSound() {
  settings_.muted = !settings_.muted;
  changed();
}

void SettingsPanel::ToggleMotion() {
  settings_.reducedMotion = !settings_.reducedMotion;
  changed();
}

void SettingsPanel::ToggleFrameRate() {
  settings_.showFrameRate = !settings_.showFrameRate;
  changed();
}

void SettingsPanel::ToggleVibration() {
  settings_.vibration = !settings_.vibration;
  changed();
}

void SettingsPanel::ToggleBatterySaver() {
  settings_.batterySaver = !settings_.batterySaver;
  changed();
}

// The count of tips done is written straight to the store, without changed(), and show() reads it
// back from there, so the write comes first.
void SettingsPanel::ShowTipsAgain() {
  world().store().setInt(settings_key::kTipsDone, 0);
  playClick();
  show();
}

void SettingsPanel::NextLanguage() {
  PersistentStore& store = world().store();
  // One more than the languages shipped, for the device's own at 0. With three shipped there are 4
  // choices, and presses go 0, 1, 2, 3 and back to 0.
  const auto choices = static_cast<std::int32_t>(shippedLanguages().size()) + 1;
  // A stored number past the end, as when fewer languages ship than before, counts as the last
  // one, so the next press gives 0; a negative one counts as 0.
  const std::int32_t now =
      std::clamp<std::int32_t>(store.getInt(settings_key::kLanguage), 0, choices - 1);
  store.setInt(settings_key::kLanguage, (now + 1) % choices);
  playClick();
  // Told only once the store holds the new choice, so whoever reads the key in answer finds the
  // new value.
  tellLanguageChosen(world());
  show();
}

void SettingsPanel::ResetProgress() {
  PersistentStore& store = world().store();
  // All of it or none, whenever the game stops.
  const StoreTransaction reset(store);
  for (const std::string_view key :
       {progress::kGems, progress::kMaxScore, progress::kExtraScore, progress::kBonusSell,
        progress::kBonusHp, progress::kBonusGold}) {
    store.setInt(key, 0);
  }
  // Kept as a float, so it can't join the integer keys in the loop above.
  store.setFloat(progress::kBonusAttack, 0);
  for (const std::string_view key : progress::kUpgradePackBought) {
    store.setInt(key, 0);
  }
  // Each difficulty has its own best and extra score, beside the two keys without a level cleared
  // above.
  for (std::size_t level = 0; level < kDifficultyCount; ++level) {
    store.setInt(difficulty_key::kMaxScore[level], 0);
    store.setInt(difficulty_key::kExtraScore[level], 0);
  }
  clearRecords(store);
  playClick();
  // The menu shows progress as it was when it started; a fresh one shows none.
  world().requestSceneLoad(kMainMenuScene);
}

void SettingsPanel::BackUpProgress() {
  playClick();
  // Where there are no backups to reach, the button only clicks.
  if (ProgressBackups* const backups = progressBackups(world())) {
    backups->backUp();
  }
}

void SettingsPanel::RestoreProgress() {
  playClick();
  if (ProgressBackups* const backups = progressBackups(world())) {
    backups->restore();
  }
}

// Every edit of settings_ ends here. The click is started before the new settings are applied, so
// the press that mutes the sound is still made under the old ones.
void SettingsPanel::changed() {
  playClick();
  settings_.save(world().store());
  settings_.apply(world());
  show();
}

void SettingsPanel::show() {
  setText(effectsValue, percent(settings_.effectsVolume));
  setText(musicValue, percent(settings_.musicVolume));
  // The setting holds "muted" while the label speaks of sound, hence the negation.
  setText(soundValue, onOff(!settings_.muted));
  setText(motionValue, onOff(settings_.reducedMotion));
  setText(frameRateValue, onOff(settings_.showFrameRate));
  setText(vibrationValue, onOff(settings_.vibration));
  setText(batterySaverValue, onOff(settings_.batterySaver));
  // Any count but 0 offers the tips again: after two tips done the label reads "Show again", and
  // pressing it brings back "Will show".
  setText(tipsValue,
          world().store().getInt(settings_key::kTipsDone) == 0 ? "Will show" : "Show again");
  // Asked afresh at each show(); nothing here redraws the label when the answer changes in
  // between.
  setText(storageValue, keepingText(world().store().keeping()));
  setText(languageValue, languageName(world().store().getInt(settings_key::kLanguage)));
}

} // namespace mw
