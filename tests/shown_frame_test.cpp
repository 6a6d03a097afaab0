// What the desktop's window and the page's canvas show, and when a new frame needs drawing.

#include "render/shown_frame.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Vec2 kSize{320, 200};

DrawList withCircleAt(const float x) {
  DrawList list;
  list.add(FilledPolygon{{{0, 0}, {320, 0}, {320, 200}}, kRed});
  list.add(FilledCircle{{x, 50}, 10, kRed});
  return list;
}

TEST(ShownFrameTest, AFrameIsDrawnWhenItsListOrSizeDiffersOrWhatShowedIsGone) {
  ShownFrame shown;
  DrawList nothing;
  // With nothing shown yet there is no frame to compare with, so even an empty list at size zero
  // must be drawn.
  EXPECT_TRUE(shown.differs(nothing, {})) << "before anything shows, even nothing is new";
  DrawList first = withCircleAt(40);
  shown.show(first, kSize);
  EXPECT_TRUE(first.entries().empty()) << "the list shown before, empty, is handed back";

  // Each check changes one thing from the frame shown: nothing, then the circle's x from 40 to 41,
  // then the width from 320 to 321.
  EXPECT_FALSE(shown.differs(withCircleAt(40), kSize));
  EXPECT_TRUE(shown.differs(withCircleAt(41), kSize));
  EXPECT_TRUE(shown.differs(withCircleAt(40), {321, 200}));
  shown.forget();
  EXPECT_TRUE(shown.differs(withCircleAt(40), kSize));

  // forget makes the next frame count as new but keeps the list itself, so the circle at 40 still
  // comes back here.
  DrawList moved = withCircleAt(41);
  shown.show(moved, kSize);
  EXPECT_EQ(moved, withCircleAt(40)) << "the frame shown before comes back to be filled again";
  EXPECT_FALSE(shown.differs(withCircleAt(41), kSize));
}

} // namespace
} // namespace mw
