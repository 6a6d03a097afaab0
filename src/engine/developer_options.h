#pragma once

namespace mw {

// What a developer asked a front end to show beyond the game itself, for this run.
struct DeveloperOptions {
  // The frame-rate readout, which players never need.
  bool showFrameRate = false;
};

} // namespace mw
