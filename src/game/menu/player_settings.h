#pragma once

#include <cstdint>

namespace mw {

class PersistentStore;
class World;

// What a player chose in the settings panel, as kept in the store (settings_keys.h).
struct PlayerSettings {
  // Volumes in tenths, 0 (silent) to 10 (full).
  std::int32_t effectsVolume = 10;
  std::int32_t musicVolume = 10;
  bool muted = false;
  bool reducedMotion = false;
  bool showFrameRate = false;
  bool vibration = true;
  bool batterySaver = false;

  static constexpr std::int32_t kFullVolume = 10;

  static PlayerSettings load(PersistentStore& store);
  void save(PersistentStore& store) const;
  // Into the world's preferences and its sound.
  void apply(World& world) const;
};

} // namespace mw
