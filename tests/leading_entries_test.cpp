// How many entries at the start of a frame are the last frame's: what the desktop's kept layer
// and the page's kept picture start from.

#include "engine/vector_drawing.h"
#include "render/leading_entries.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw {
namespace {

constexpr Color kRed{255, 0, 0, 255};

// The defaults make a frame of eight entries: squares at indexes 0 to 3, the line at 4, the circle
// at 5, the text at 6 and the sprite at 7. The counts the tests expect are read off these
// positions.
struct Scene {
  int squares = 4;
  float lineEnd = 50;
  std::string gold = "Gold: 12";
  float spriteX = 40;
  bool enemy = false;
};

// The squares of a board, a line, a circle, a text and a sprite, in that order.
DrawList frame(const Scene& s) {
  // Static, because the sprite's entry holds its address after this function returns, and both
  // frames of a comparison then point at the same drawing.
  static const VectorDrawing drawing;
  DrawList list;
  for (int i = 0; i < s.squares; ++i) {
    const auto x = static_cast<float>(10 * i);
    list.add(FilledPolygon{{{x, 0}, {x + 8, 0}, {x + 8, 8}, {x, 8}}, kRed});
  }
  list.add(LineSegment{{0, 20}, {s.lineEnd, 20}, 2, kRed});
  list.add(FilledCircle{{30, 40}, 6, kRed});
  list.add(TextRun{s.gold, {0, 50}, {80, 20}, 16, TextAlign::Left, kRed});
  list.add(SpriteQuad{&drawing, {s.spriteX, 80}, {10, 0}, {0, -10}, kRed});
  // Added last, so it takes index 8 and moves none of the entries before it.
  if (s.enemy) {
    list.add(FilledCircle{{60, 60}, 3, kRed});
  }
  return list;
}

// Tells each entry by its fields and, where given, how it was drawn, as FrameTiles does.
std::size_t compare(LeadingEntries& leading, const DrawList& list,
                    const std::vector<std::uint32_t>& drawnAs) {
  leading.beginFrame();
  for (std::size_t i = 0; i < list.size(); ++i) {
    putEntryWords(leading.words(), list, list.entries()[i]);
    // The list may be longer than drawnAs: the ninth entry of the enemy's frame gets no such word,
    // and an empty drawnAs leaves each entry with its fields alone.
    if (i < drawnAs.size()) {
      leading.words().push_back(drawnAs[i]);
    }
    leading.endEntry();
  }
  return leading.endFrame();
}

TEST(LeadingEntriesTest, TheRunEndsAtTheFirstEntryThatChangedInAFieldOrInHowItWasDrawn) {
  const std::vector<std::uint32_t> fromShapes(8, 0);
  std::vector<std::uint32_t> spriteFromPicture = fromShapes;
  spriteFromPicture[7] = 1;
  struct Case {
    const char* what;
    Scene next;
    std::vector<std::uint32_t> drawnAs;
    std::size_t same;
  };
  // With three squares the line moves up to index 3, where a square was, so the run is 3 although
  // the later entries only shifted. The enemy's frame has nine entries, but only eight have a
  // counterpart in the frame before.
  const std::vector<Case> cases = {
      {"the same frame", {}, fromShapes, 8},
      {"an enemy came after everything", {.enemy = true}, fromShapes, 8},
      {"a square of the board went", {.squares = 3}, fromShapes, 3},
      {"the line grew", {.lineEnd = 50.5f}, fromShapes, 4},
      {"the text shows other letters", {.gold = "Gold: 13"}, fromShapes, 6},
      {"the sprite moved", {.spriteX = 40.25f}, fromShapes, 7},
      {"the sprite came from its picture, not its shapes", {}, spriteFromPicture, 7},
  };
  for (const Case& c : cases) {
    LeadingEntries leading;
    EXPECT_EQ(compare(leading, frame({}), fromShapes), 0u) << "nothing before the first frame";
    EXPECT_EQ(compare(leading, frame(c.next), c.drawnAs), c.same) << c.what;
    EXPECT_EQ(leading.same(), c.same) << c.what;
    EXPECT_EQ(leading.entryCount(), frame(c.next).size()) << c.what;
  }
}

TEST(LeadingEntriesTest, EachFrameIsComparedWithTheOneBeforeItAndForgettingStartsAfresh) {
  LeadingEntries leading;
  compare(leading, frame({}), {});
  EXPECT_EQ(compare(leading, frame({.lineEnd = 60}), {}), 4u);
  // Both frames have the line at 60; measured against the first frame, with its line at 50, this
  // would be 4 again.
  EXPECT_EQ(compare(leading, frame({.lineEnd = 60}), {}), 8u) << "against the frame before";
  // The next frame counts 0 though nothing in it changed, and it becomes the one the frame after
  // is compared with.
  leading.forget();
  EXPECT_EQ(compare(leading, frame({.lineEnd = 60}), {}), 0u);
  EXPECT_EQ(compare(leading, frame({.lineEnd = 60}), {}), 8u);
}

TEST(LeadingEntriesTest, EntriesAreTheSameOnlyWhenTheirOwnWordsAreNotJustTheWholeFrames) {
  const auto told = [](LeadingEntries& leading,
                       const std::vector<std::vector<std::uint32_t>>& entries) {
    leading.beginFrame();
    for (const std::vector<std::uint32_t>& words : entries) {
      leading.words().insert(leading.words().end(), words.begin(), words.end());
      leading.endEntry();
    }
    return leading.endFrame();
  };
  LeadingEntries leading;
  told(leading, {{1, 2}, {3}, {4}});
  // Both frames hold 1, 2, 3, 4 in a row, but the first entry was {1, 2} and is now {1}.
  EXPECT_EQ(told(leading, {{1}, {2, 3}, {4}}), 0u) << "the same words, cut otherwise";
  EXPECT_EQ(told(leading, {{1}, {2, 3}, {}, {4}}), 2u) << "an entry of no words is one too";
  // After endFrame, entry() reads the frame just ended: its entry 2 is the empty one, where the
  // frame before had {4}.
  EXPECT_EQ(leading.entry(1).size(), 2u);
  EXPECT_EQ(leading.entry(1)[0], 2u);
  EXPECT_TRUE(leading.entry(2).empty());
}

} // namespace
} // namespace mw
