#include "drivers/sdl/picture_blit.h"
#include "engine/vector_drawing.h"
#include "frame_compare.h"
#include "render/sprite_atlas.h"
#include "sdl_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace mw {
namespace {

VectorDrawing badge() {
  VectorDrawing d;
  d.roundedRect({-0.45f, -0.4f}, {0.45f, 0.4f}, 0.1f, {40, 90, 200, 255});
  d.polygon({{-0.3f, -0.2f}, {0.3f, -0.2f}, {0, 0.3f}}, {250, 220, 60, 255});
  d.line({-0.4f, -0.35f}, {0.4f, -0.35f}, 0.06f, {0, 0, 0, 255});
  d.circle({0.25f, 0.2f}, 0.12f, {255, 255, 255, 200});
  return d;
}

TEST(SpriteAtlasTest, APictureIsDrawnOncePerSizeAndPhase) {
  const VectorDrawing drawing = badge();
  SpriteAtlas atlas;
  const auto ask = [&](const Vec2 at, const float side) {
    return atlas.picture(SpriteQuad{&drawing, at, {side, 0}, {0, -side}, {255, 255, 255, 255}});
  };
  atlas.beginFrame();
  const AtlasPicture* first = ask({30.25f, 40.5f}, 32);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(atlas.picturesMade(), 1U);
  // Moved by whole pixels, tinted, or asked again next frame: the same picture.
  EXPECT_EQ(ask({61.25f, 12.5f}, 32), first);
  EXPECT_EQ(atlas.picture(SpriteQuad{&drawing, {30.25f, 40.5f}, {32, 0}, {0, -32}, {9, 9, 9, 99}}),
            first);
  atlas.beginFrame();
  EXPECT_EQ(ask({30.25f, 40.5f}, 32), first);
  EXPECT_EQ(atlas.picturesMade(), 1U);
  // Another size, or another place inside a pixel, is another picture.
  EXPECT_NE(ask({30.25f, 40.5f}, 48), first);
  EXPECT_NE(ask({30.75f, 40.5f}, 32), first);
  EXPECT_EQ(atlas.picturesMade(), 3U);
  // Too large for half a page: none, and the caller draws shapes.
  EXPECT_EQ(ask({0, 0}, static_cast<float>(atlas.options().pageSize)), nullptr);
}

TEST(SpriteAtlasTest, AFrameDrawsNoMoreNewPicturesThanItMayAndTheRestComeLater) {
  const VectorDrawing drawing = badge();
  SpriteAtlas::Options options;
  options.newPixelsPerFrame = 3000;
  SpriteAtlas atlas(options);
  std::vector<SpriteQuad> sprites;
  for (int side = 30; side < 40; ++side) {
    const auto s = static_cast<float>(side);
    sprites.push_back({&drawing, {50, 50}, {s, 0}, {0, -s}, {255, 255, 255, 255}});
  }
  std::set<const AtlasPicture*> seen;
  std::vector<std::size_t> pictured;
  for (int frame = 0; frame < 8; ++frame) {
    atlas.beginFrame();
    std::size_t count = 0;
    // Pixels of the frame's new pictures before its last new one.
    std::size_t before = 0;
    std::size_t newPixels = 0;
    for (const SpriteQuad& sprite : sprites) {
      const AtlasPicture* const picture = atlas.picture(sprite);
      if (picture != nullptr && seen.insert(picture).second) {
        before = newPixels;
        newPixels += static_cast<std::size_t>(picture->width) * picture->height;
      }
      count += picture != nullptr ? 1 : 0;
    }
    EXPECT_LT(before, options.newPixelsPerFrame) << "frame " << frame;
    pictured.push_back(count);
  }
  EXPECT_LT(pictured.front(), sprites.size()) << "not all at once";
  EXPECT_TRUE(std::is_sorted(pictured.begin(), pictured.end()));
  EXPECT_EQ(pictured.back(), sprites.size()) << "but all in the end";
}

// A sprite that turns as it walks shows axes a little longer or shorter at each angle (the
// view is not quite square) and lands anywhere inside a pixel.
std::vector<SpriteQuad> turningWalk(const VectorDrawing& drawing, const float side,
                                    const float drift) {
  std::vector<SpriteQuad> walk;
  for (int degrees = 0; degrees < 360; degrees += 3) {
    const float angle = static_cast<float>(degrees) * 3.14159265f / 180;
    const float c = std::cos(angle) * side;
    const float s = std::sin(angle) * side;
    const Vec2 at{40 + drift * static_cast<float>(degrees), 50 + drift * 0.7f * degrees};
    walk.push_back({&drawing, at, {c, s * 0.99f}, {s, -c * 0.99f}, {255, 255, 255, 255}});
  }
  return walk;
}

TEST(SpriteAtlasTest, ATurningSpriteKeptCoarselyFindsItsFewPicturesAgain) {
  const VectorDrawing drawing = badge();
  struct Case {
    const char* name;
    int turnedSizeSteps;
    std::size_t mostMade;
  };
  // Kept finely, nearly every step of the walk is a picture of its own.
  const std::vector<Case> cases = {{"coarse", 2, 6}, {"fine", 0, 1000}};
  for (const Case& c : cases) {
    SpriteAtlas::Options options;
    options.turnedSizeSteps = c.turnedSizeSteps;
    SpriteAtlas atlas(options);
    for (const float drift : {0.013f, 0.029f}) {
      for (const SpriteQuad& sprite : turningWalk(drawing, 35.3f, drift)) {
        atlas.beginFrame();
        EXPECT_NE(atlas.picture(sprite), nullptr) << c.name;
      }
    }
    EXPECT_LE(atlas.picturesMade(), c.mostMade) << c.name;
    if (c.turnedSizeSteps == 0) {
      EXPECT_GT(atlas.picturesMade(), 60U) << c.name;
    }
  }
  // Sprites that are only moved still get a picture for each place inside a pixel.
  SpriteAtlas::Options options;
  options.turnedSizeSteps = 2;
  SpriteAtlas atlas(options);
  atlas.beginFrame();
  const Color white{255, 255, 255, 255};
  const AtlasPicture* const first =
      atlas.picture({&drawing, {30.25f, 40.5f}, {32, 0}, {0, -32}, white});
  EXPECT_NE(atlas.picture({&drawing, {30.75f, 40.5f}, {32, 0}, {0, -32}, white}), first);
  EXPECT_NE(atlas.picture({&drawing, {30.25f, 40.5f}, {32.5f, 0}, {0, -32.5f}, white}), first);
}

// A turret turning towards its target in depth: its square turns on the screen and shows
// narrower or wider with the angle it faces, never twice quite the same.
TEST(SpriteAtlasTest, ATurretTurningInDepthFindsItsPicturesOnALadderOfSizes) {
  const VectorDrawing drawing = badge();
  struct Case {
    const char* name;
    int sizesPerOctave;
    std::size_t leastMade;
    std::size_t mostMade;
  };
  // Half a pixel alone keeps a picture for nearly every narrowing from 12 to 48 pixels.
  const Case cases[] = {{"ladder", 16, 1, 40}, {"half a pixel", 0, 60, 1000}};
  for (const Case& c : cases) {
    SpriteAtlas::Options options;
    options.turnedSizeSteps = 2;
    options.turnedSizesPerOctave = c.sizesPerOctave;
    SpriteAtlas atlas(options);
    for (int step = 0; step < 600; ++step) {
      const float turn = 0.37f * static_cast<float>(step);
      const float across = 48.0f * (0.25f + 0.75f * std::abs(std::cos(0.011f * step)));
      const float side = 40.0f;
      atlas.beginFrame();
      const SpriteQuad sprite{&drawing,
                              {100.0f + 0.31f * step, 80.0f},
                              {across * std::cos(turn), across * std::sin(turn)},
                              {side * std::sin(turn), -side * std::cos(turn)},
                              {255, 255, 255, 255}};
      const AtlasPicture* const picture = atlas.picture(sprite);
      ASSERT_NE(picture, nullptr) << c.name << " step " << step;
      // Whatever rung it was drawn at, the picture's square lands on the sprite's.
      const PictureTransform t = pictureTransform(sprite, *picture);
      const Vec2 middle = t.apply(picture->squareOrigin);
      EXPECT_NEAR(middle.x, sprite.origin.x, 0.01f) << c.name;
      EXPECT_NEAR(middle.y, sprite.origin.y, 0.01f) << c.name;
    }
    EXPECT_GE(atlas.picturesMade(), c.leastMade) << c.name;
    EXPECT_LE(atlas.picturesMade(), c.mostMade) << c.name;
  }
}

// A turned picture drawn at the coarse size nearest to the sprite's is filtered into place
// like any other, and shows what the shapes of the sprite show.
TEST_F(OffscreenFixture, ATurnedPictureKeptCoarselyShowsWhatItsShapesShow) {
  const VectorDrawing drawing = badge();
  const int width = 120;
  const int height = 100;
  const Color white{255, 255, 255, 255};
  // Half a pixel, and the page's ladder of sizes on top of it; the last sprite is a turret
  // seen narrowed in depth.
  for (const int sizesPerOctave : {0, 16}) {
    SpriteAtlas::Options options;
    options.turnedSizeSteps = 2;
    options.turnedSizesPerOctave = sizesPerOctave;
    SpriteAtlas atlas(options);
    for (const SpriteQuad& sprite : {
             SpriteQuad{&drawing, {60.37f, 49.81f}, {45.2f, 44.9f}, {44.9f, -45.2f}, white},
             SpriteQuad{&drawing, {58.7f, 52.2f}, {16.6f, 60.1f}, {59.8f, -16.6f}, white},
             SpriteQuad{&drawing, {61.1f, 50.4f}, {17.3f, 11.9f}, {39.1f, -56.9f}, white},
         }) {
      atlas.beginFrame();
      const AtlasPicture* const picture = atlas.picture(sprite);
      ASSERT_NE(picture, nullptr);
      RgbaImage pictured{width, height, {}};
      pictured.pixels.resize(static_cast<std::size_t>(width) * height * 4);
      for (std::size_t i = 0; i < pictured.pixels.size(); i += 4) {
        pictured.pixels[i] = kBackground.r;
        pictured.pixels[i + 1] = kBackground.g;
        pictured.pixels[i + 2] = kBackground.b;
        pictured.pixels[i + 3] = 255;
      }
      PixelBuffer target;
      target.pixels = reinterpret_cast<std::uint32_t*>(pictured.pixels.data());
      target.width = width;
      target.height = height;
      target.pitchBytes = width * 4;
      blitPicture(target, {0, 0, width, height},
                  atlas.pages()[static_cast<std::size_t>(picture->page)], *picture,
                  pictureTransform(sprite, *picture), pictureRight(sprite, *picture), sprite.tint);
      DrawList shaped;
      SpriteShapes().add(sprite, shaped);
      const RgbaImage shapes = render(shaped);
      // Edges soften, as any turned picture's do, but stay where they are: a picture of another
      // size stretched onto the sprite would move them by a pixel. Counted among the pixels
      // either one inks, as the background alone would pass anything.
      int inked = 0;
      int within = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          if (isBackground(pictured, x, y) && isBackground(shapes, x, y)) {
            continue;
          }
          ++inked;
          int most = 0;
          for (int c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(pictured.at(x, y)[c] - shapes.at(x, y)[c]));
          }
          within += most <= 64 ? 1 : 0;
        }
      }
      EXPECT_GT(inked, 1000);
      EXPECT_GE(within * 100, inked * 99)
          << within << " of " << inked << " inked pixels, " << sizesPerOctave << " to an octave";
    }
  }
}

// A picture placed every way a sprite can be placed shows what its shapes show.
TEST_F(OffscreenFixture, PicturesShowWhatTheirShapesShowMovedTurnedScaledAndCut) {
  const VectorDrawing drawing = badge();
  // A turned picture is resampled between texels, so its edges soften: a looser bound.
  struct Case {
    const char* name;
    SpriteQuad sprite;
    int leastPercentWithin = 97;
  };
  const Color tint{255, 255, 255, 255};
  const std::vector<Case> cases = {
      {"on whole pixels", {&drawing, {60, 50}, {64, 0}, {0, -64}, tint}},
      {"moved by a fraction", {&drawing, {60.37f, 49.81f}, {64, 0}, {0, -64}, tint}},
      {"mirrored", {&drawing, {60.37f, 50.2f}, {-64, 0}, {0, -64}, tint}},
      {"turned", {&drawing, {60, 50}, {45.25f, 45.25f}, {45.25f, -45.25f}, tint}, 90},
      {"stretched", {&drawing, {60, 50}, {90, 0}, {0, -50}, tint}},
      // Translucent tints fade the picture as one, where shapes fade one by one and show
      // their overlaps: only an opaque tint can be held to the shapes.
      {"tinted", {&drawing, {60, 50}, {64, 0}, {0, -64}, {255, 128, 128, 255}}},
      {"cut", {&drawing, {60, 50}, {64, 0}, {0, -64}, tint, 0.1f}},
  };
  for (const Case& c : cases) {
    SpriteQuad asPicture = c.sprite;
    DrawList pictured;
    pictured.add(asPicture);
    DrawList shaped;
    SpriteShapes shapes;
    shapes.add(c.sprite, shaped);
    const RgbaImage a = render(pictured);
    const RgbaImage b = render(shaped);
    int inked = 0;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        inked += isBackground(b, x, y) ? 0 : 1;
      }
    }
    EXPECT_GT(inked, 1000) << c.name;
    EXPECT_GE(100 * compareFrames(a, b, 8).shareWithin, c.leastPercentWithin) << c.name;
  }
}

} // namespace
} // namespace mw
