#include "render/frame_pacing.h"

namespace mw {

bool FramePacing::present(const double nowMs, const bool savingBattery) {
  // A clock that went back (a new page's timestamps) starts again.
  const bool due = !savingBattery || !presented_ || nowMs < lastPresentedMs_ ||
                   nowMs - lastPresentedMs_ >= kSaverFrameMs - kSlackMs;
  if (due) {
    lastPresentedMs_ = nowMs;
    presented_ = true;
  }
  return due;
}

} // namespace mw
