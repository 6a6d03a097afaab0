#pragma once

namespace mw {

// What a developer asked a front end to show beyond the game itself, for this run.
struct DeveloperOptions {
  // The frame-rate readout, which players never need.
  bool showFrameRate = false;
};

// How a player asked the game to present itself; the game's settings apply them at the start of
// every scene and whenever they change.
struct PlayerPreferences {
  // No flashes or shakes.
  bool reducedMotion = false;
  bool showFrameRate = false;
  // A short buzz for what happens to the player, where the device can.
  bool vibration = true;
  // Fewer frames shown and fewer pixels painted, for a cooler phone and a longer battery: the
  // front ends present every other frame at a lower render scale; the game's frames, and
  // everything they decide, stay as they are.
  bool batterySaver = false;
};

} // namespace mw
