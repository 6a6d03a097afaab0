/*
 * Carries the player's choices between the store, the fields of a PlayerSettings and the running
 * world. load() reads the store into fields, save() writes them back, and apply() passes them to
 * the preferences and the mixer. Neither load() nor save() touches the world, so a change takes
 * effect only through apply().
 */
#include "game/menu/player_settings.h"

#include "engine/audio.h"
#include "engine/persistent_store.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/menu/settings_keys.h"

#include <algorithm>

namespace mw {
namespace {

// Turns the stored distance below full into a volume: 3 gives 7. The clamp keeps odd stored values
// in range, so 12 gives 0 and -4 gives 10.
std::int32_t volumeFrom(const std::int32_t quieter) {
  return std::clamp<std::int32_t>(PlayerSettings::kFullVolume - quieter, 0,
                                  PlayerSettings::kFullVolume);
}

void setVolume(World& world, const AudioMixer& mixer, const std::string_view group,
               const float volume) {
  for (const AudioMixerGroup* const found : mixer.findMatchingGroups(group)) {
    // The search may return more groups than the one asked for; the exact comparison keeps a
    // change to "Master" from also landing on "Master/Music".
    if (found->name() == group) {
      setGroupVolume(world, *found, volume);
    }
  }
}

float share(const std::int32_t tenths) {
  // Both sides are cast first because integer division would turn 7 tenths into 0 instead of 0.7.
  return static_cast<float>(tenths) / static_cast<float>(PlayerSettings::kFullVolume);
}

} // namespace

PlayerSettings PlayerSettings::load(PersistentStore& store) {
  PlayerSettings s;
  s.effectsVolume = volumeFrom(store.getInt(settings_key::kEffectsQuieter));
  s.musicVolume = volumeFrom(store.getInt(settings_key::kMusicQuieter));
  s.muted = store.getInt(settings_key::kMuted) != 0;
  s.reducedMotion = store.getInt(settings_key::kReducedMotion) != 0;
  s.showFrameRate = store.getInt(settings_key::kShowFrameRate) != 0;
  // Stored as its opposite, so a key never written, which reads as 0, means vibration is on.
  s.vibration = store.getInt(settings_key::kNoVibration) == 0;
  s.batterySaver = store.getInt(settings_key::kBatterySaver) != 0;
  return s;
}

void PlayerSettings::save(PersistentStore& store) const {
  const StoreTransaction settings(store);
  // The inverse of volumeFrom: a volume of 7 is stored as 3 and loads as 7 again. Nothing is
  // clamped here; load() does that.
  store.setInt(settings_key::kEffectsQuieter, kFullVolume - effectsVolume);
  store.setInt(settings_key::kMusicQuieter, kFullVolume - musicVolume);
  store.setInt(settings_key::kMuted, muted ? 1 : 0);
  store.setInt(settings_key::kReducedMotion, reducedMotion ? 1 : 0);
  store.setInt(settings_key::kShowFrameRate, showFrameRate ? 1 : 0);
  store.setInt(settings_key::kNoVibration, vibration ? 0 : 1);
  store.setInt(settings_key::kBatterySaver, batterySaver ? 1 : 0);
}

void PlayerSettings::apply(World& world) const {
  world.preferences().reducedMotion = reducedMotion;
  world.preferences().showFrameRate = showFrameRate;
  world.preferences().vibration = vibration;
  world.preferences().batterySaver = batterySaver;
  // The preferences above do not depend on the mixer; if it cannot be loaded, only the sound is
  // left as it was.
  if (const AudioMixer* const mixer = world.resources().load<AudioMixer>("Sounds/AudioMixer")) {
    // Muting acts on the master group alone, so the music and effects groups still get their own
    // levels and unmuting brings them back.
    setVolume(world, *mixer, "Master", muted ? 0 : 1);
    setVolume(world, *mixer, "Master/Music", share(musicVolume));
    setVolume(world, *mixer, "Master/UI", share(effectsVolume));
    setVolume(world, *mixer, "Master/Shoots", share(effectsVolume));
  }
}

} // namespace mw
