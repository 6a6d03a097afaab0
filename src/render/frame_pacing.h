#pragma once

namespace mw {

// Which of a display's frames get a picture painted: every one, or for the battery saver at
// most 30 a second, whatever the display's rate. The game's frames run on every display frame
// either way, with the same times, so that everything they decide stays the same; only how
// often their picture is painted changes.
class FramePacing {
public:
  static constexpr double kSaverFrameMs = 1000.0 / 30;
  // A display's frames come a little early or late: with this much room a 60 Hz display paints
  // every other frame rather than one in three after a frame that came early.
  static constexpr double kSlackMs = 4;

  // Whether the display's frame at `nowMs` gets its picture.
  bool present(double nowMs, bool savingBattery);

private:
  double lastPresentedMs_ = 0;
  bool presented_ = false;
};

} // namespace mw
