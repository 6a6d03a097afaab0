#pragma once

#include "game_api/language_choice.h"

#include <string_view>

// What a player chose in the settings, kept in the store apart from their progress: no key here
// is one the game's progress uses, and a key never written reads as 0, so each is stored so that
// 0 means the default.
namespace mw::settings_key {

// Integer: the game's speed, 1 to 3; 0 (never chosen) is 1.
inline constexpr std::string_view kGameSpeed = "Settings.GameSpeed";
// Integers: volume in tenths turned down from full, 0 to 10 (0 is full volume).
inline constexpr std::string_view kEffectsQuieter = "Settings.EffectsQuieter";
inline constexpr std::string_view kMusicQuieter = "Settings.MusicQuieter";
// Integer flags.
inline constexpr std::string_view kMuted = "Settings.Muted";
inline constexpr std::string_view kReducedMotion = "Settings.ReducedMotion";
inline constexpr std::string_view kShowFrameRate = "Settings.ShowFrameRate";
// Integer flag: the battery saver, 30 frames a second shown at a lower render scale.
inline constexpr std::string_view kBatterySaver = "Settings.BatterySaver";
// Integer: the language, 0 (never chosen) for the device's; the front end reads it.
inline constexpr std::string_view kLanguage = kLanguageChoiceKey;
// Integer flag: no vibration, on a device that has one.
inline constexpr std::string_view kNoVibration = "Settings.NoVibration";
// Integer flag: the match's side controls stand for a left thumb.
inline constexpr std::string_view kLeftHanded = "Settings.LeftHanded";
// Integer: the difficulty the player's matches are played on, 0 (never chosen) Normal, 1 Hard,
// 2 Expert; the match reads it as its scene loads.
inline constexpr std::string_view kDifficulty = "Settings.Difficulty";
// Integer: how many of the first match's tips the player has done or dismissed.
inline constexpr std::string_view kTipsDone = "Settings.TipsDone";

} // namespace mw::settings_key
