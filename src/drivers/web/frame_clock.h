#pragma once

namespace mw {

// Turns the page's animation-frame timestamps (milliseconds) into frame times: the real time
// since the previous frame, at most 0.1 s so that a stall (a hidden tab, a slow phone) never
// teleports anything, and 0 for the first frame and for a clock that went back.
class FrameClock {
public:
  static constexpr double kLongestFrameSeconds = 0.1;

  float tick(double nowMilliseconds) {
    const double seconds = started_ ? (nowMilliseconds - lastMilliseconds_) / 1000.0 : 0.0;
    started_ = true;
    lastMilliseconds_ = nowMilliseconds;
    if (!(seconds > 0)) {
      return 0.0f;
    }
    return static_cast<float>(seconds < kLongestFrameSeconds ? seconds : kLongestFrameSeconds);
  }

private:
  double lastMilliseconds_ = 0;
  bool started_ = false;
};

} // namespace mw
