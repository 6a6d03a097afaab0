/*
 * Feeds made-up frame timings to RenderScale and checks which step it stands at afterwards, with
 * no real clock or display. Step 0 is the sharpest and higher steps are softer: a late median over
 * 60 frames moves one step down, a longer unbroken run of quick, lightly worked frames moves one
 * up. The scale carries its counts and waits from run to run, so the order of runs matters and a
 * test begins with a fresh one.
 */
#include "render/render_scale.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw {
namespace {

// A run of frames that all take the same interval and work.
struct Run {
  int frames;
  double intervalMs;
  double workMs;
};

// The steps the scale stood at after each run.
std::vector<std::size_t> stepsAfter(RenderScale& scale, const std::vector<Run>& runs) {
  std::vector<std::size_t> steps;
  for (const Run& run : runs) {
    for (int i = 0; i < run.frames; ++i) {
      scale.frame(run.intervalMs, run.workMs);
    }
    steps.push_back(scale.step());
  }
  return steps;
}

struct Case {
  const char* name;
  std::vector<Run> runs;
  std::vector<std::size_t> steps;
};

constexpr double kOnTime = 16.7;
constexpr double kLate = 33.3;

TEST(RenderScaleTest, FollowsTheFramesIntervalsByItsRule) {
  // The late minority repeats 29 late and 31 quick frames, so wherever a window of 60 starts it
  // holds 29 late ones and its median is on time. A frame of 18 ms is too quick to count towards a
  // step down, yet it breaks a run towards a step up.
  const Case cases[] = {
      {"frames on time never soften the picture", {{2000, kOnTime, 3}}, {0}},
      {"59 late frames are not yet a window", {{59, kLate, 12}}, {0}},
      {"a window of late frames is a step down", {{60, kLate, 12}}, {1}},
      {"the next step down waits for a window at the new scale",
       {{60, kLate, 12}, {59, kLate, 12}, {1, kLate, 12}},
       {1, 1, 2}},
      {"a median at 20 ms is not past it", {{120, 20, 12}}, {0}},
      {"a median just past 20 ms is", {{60, 20.5, 12}}, {1}},
      {"a late minority leaves the median on time",
       {{29, kLate, 12}, {31, kOnTime, 3}, {29, kLate, 12}, {31, kOnTime, 3}},
       {0, 0, 0, 0}},
      {"late frames all the way down stop at the floor", {{60 * 10, kLate, 12}}, {4}},
      {"299 frames on time are not yet a step up", {{60, kLate, 12}, {299, kOnTime, 3}}, {1, 1}},
      {"300 are", {{60, kLate, 12}, {300, kOnTime, 3}}, {1, 0}},
      {"one late frame starts the count again",
       {{60, kLate, 12}, {299, kOnTime, 3}, {1, 18, 3}, {299, kOnTime, 3}, {1, kOnTime, 3}},
       {1, 1, 1, 1, 0}},
      {"frames on time with busy work stay soft", {{60, kLate, 12}, {1000, kOnTime, 9}}, {1, 1}},
      {"a 120 Hz display's frames count as on time", {{60, kLate, 12}, {300, 8.3, 3}}, {1, 0}},
      {"stalls count for nothing", {{59, kLate, 12}, {5, 1000, 0}, {1, kLate, 12}}, {0, 0, 1}},
      {"never above the sharpest step", {{5000, kOnTime, 1}}, {0}},
  };
  for (const Case& c : cases) {
    RenderScale scale(1.0f, 0.5f);
    EXPECT_EQ(stepsAfter(scale, c.runs), c.steps) << c.name;
  }
}

// A phone at the edge: sharp it is late, one step softer on time. Each step up that fails
// makes the next try wait twice as long, so the picture changes ever more rarely.
TEST(RenderScaleTest, AStepUpThatFailsWaitsLongerNextTime) {
  RenderScale scale(1.0f, 0.5f);
  std::vector<int> waits;
  int stepUps = 0;
  // Six steps up take 300 + 600 + 1200 + 2400 + 4800 + 4800 = 14100 quick frames and 360 late
  // ones, which fits in these 18000. The bound also ends the loop if the scale stops moving.
  for (int frame = 0; frame < 60 * 60 * 5 && stepUps < 6; ++frame) {
    const bool sharp = scale.step() == 0;
    if (scale.frame(sharp ? kLate : kOnTime, sharp ? 12 : 3) && scale.step() == 0) {
      ++stepUps;
    }
    // A wait is noted when it differs from the last one noted. The sixth is 4800 again and adds
    // nothing, so a list of five shows that the doubling stops there.
    if (scale.step() == 1 && (waits.empty() || waits.back() != scale.fastFramesToStepUp())) {
      waits.push_back(scale.fastFramesToStepUp());
    }
  }
  EXPECT_EQ(waits, (std::vector<int>{300, 600, 1200, 2400, 4800}));
}

TEST(RenderScaleTest, AStepUpThatHoldsLetsTheNextComeAsSoon) {
  RenderScale scale(1.0f, 0.5f);
  // Down, up, and down again at once: the next try waits twice as long.
  stepsAfter(scale, {{60, kLate, 12}, {300, kOnTime, 3}, {60, kLate, 12}});
  ASSERT_EQ(scale.step(), 1u);
  EXPECT_EQ(scale.fastFramesToStepUp(), 600);
  // Up again, held for 600 frames, then a slow spell: the wait is back to 300.
  EXPECT_EQ(stepsAfter(scale, {{600, kOnTime, 3}, {600, kOnTime, 3}, {60, kLate, 12}}),
            (std::vector<std::size_t>{0, 0, 1}));
  EXPECT_EQ(scale.fastFramesToStepUp(), 300);
}

TEST(RenderScaleTest, StaysBetweenItsCeilingAndFloor) {
  struct Bounds {
    float highest;
    float lowest;
    float first;
    float softest;
  };
  // Bounds between two steps are drawn inwards: a ceiling of 0.8 starts at 0.75, and a floor of
  // 0.7 stops at 0.75.
  const Bounds table[] = {
      {1.0f, 0.5f, 1.0f, 0.5f},     {1.0f, 0.7f, 1.0f, 0.75f}, {0.8f, 0.5f, 0.75f, 0.5f},
      {0.75f, 0.75f, 0.75f, 0.75f}, {1.0f, 1.0f, 1.0f, 1.0f},  {1.0f, 0.1f, 1.0f, 0.5f},
  };
  for (const Bounds& b : table) {
    RenderScale scale(b.highest, b.lowest);
    const std::string name = std::to_string(b.highest) + " to " + std::to_string(b.lowest);
    EXPECT_EQ(scale.scale(), b.first) << name;
    stepsAfter(scale, {{60 * 10, kLate, 12}});
    EXPECT_EQ(scale.scale(), b.softest) << name;
    // No step up has failed yet, so the wait stays at 300 and the four steps from 0.5 to 1 need
    // 1200 of these 3000 frames.
    stepsAfter(scale, {{300 * 10, kOnTime, 3}});
    EXPECT_EQ(scale.scale(), b.first) << name;
  }
}

TEST(RenderScaleTest, TheFloorKeepsAPixelForEveryCssPixel) {
  // The floor is 1 over the pixel ratio, held between 0.5 and 1: a ratio of 3 would give a third
  // and gets 0.5.
  EXPECT_EQ(RenderScale::lowestFor(3), 0.5f);
  EXPECT_EQ(RenderScale::lowestFor(2), 0.5f);
  EXPECT_FLOAT_EQ(RenderScale::lowestFor(1.5f), 1 / 1.5f);
  EXPECT_EQ(RenderScale::lowestFor(1), 1.0f);
  EXPECT_EQ(RenderScale::lowestFor(0.5f), 1.0f);
}

TEST(RenderScaleTest, EveryStepPutsTheRepaintedTilesOnWholePixels) {
  for (const float step : RenderScale::kSteps) {
    const float tile = 32 * step;
    EXPECT_EQ(tile, static_cast<float>(static_cast<int>(tile))) << step;
  }
}

} // namespace
} // namespace mw
