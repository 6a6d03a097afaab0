/*
 * Feeds made-up display times to the frame pacing and checks which frames it paints, with and
 * without the battery saver, under jitter and when the clock jumps back.
 */
#include "render/frame_pacing.h"

#include <gtest/gtest.h>
#include <string>

namespace mw {
namespace {

// Which of `frames` display frames, `periodMs` apart and each `jitterMs[i % 4]` off, were
// painted: one letter a frame, P painted, . not.
std::string painted(const double periodMs, const int frames, const bool saving,
                    const double (&jitterMs)[4] = {0, 0, 0, 0}) {
  // One pacing object sees all the frames, as each decision depends on those before it.
  FramePacing pacing;
  std::string out;
  for (int i = 0; i < frames; ++i) {
    const double now = 1000 + periodMs * i + jitterMs[i % 4];
    out += pacing.present(now, saving) ? 'P' : '.';
  }
  return out;
}

TEST(FramePacingTest, TheBatterySaverPaintsAtMost30FramesASecondOnAnyDisplay) {
  struct Case {
    const char* display;
    double periodMs;
    bool saving;
    std::string painted;
  };
  // With the saver on, paints are at least about 33 ms apart: every 2nd frame at 60 Hz, every 4th
  // at 120 Hz.
  const Case cases[] = {
      {"60 Hz without the saver", 1000.0 / 60, false, "PPPPPPPPPPPP"},
      {"60 Hz", 1000.0 / 60, true, "P.P.P.P.P.P."},
      {"120 Hz", 1000.0 / 120, true, "P...P...P..."},
      {"90 Hz", 1000.0 / 90, true, "P..P..P..P.."},
      {"a phone managing 25 frames a second paints them all", 40, true, "PPPPPPPPPPPP"},
      {"a phone managing 40", 25, true, "P.P.P.P.P.P."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(painted(c.periodMs, 12, c.saving), c.painted) << c.display;
  }
}

TEST(FramePacingTest, ADisplaysJitterKeepsEveryOtherFrame) {
  // Frames 0 and 2 are only 31.8 ms apart here, and frame 2 must still be painted.
  EXPECT_EQ(painted(1000.0 / 60, 12, true, {0, 1.5, -1.5, 0.8}), "P.P.P.P.P.P.");
  EXPECT_EQ(painted(1000.0 / 60, 12, true, {1.5, -1.5, 1.5, -1.5}), "P.P.P.P.P.P.");
}

TEST(FramePacingTest, AClockThatGoesBackPaintsAtOnce) {
  FramePacing pacing;
  EXPECT_TRUE(pacing.present(5000, true));
  EXPECT_FALSE(pacing.present(5016, true));
  // Pacing restarts from 10: 26 is 16 ms later and skipped, 43 is 33 ms later and painted.
  EXPECT_TRUE(pacing.present(10, true));
  EXPECT_FALSE(pacing.present(26, true));
  EXPECT_TRUE(pacing.present(43, true));
}

} // namespace
} // namespace mw
