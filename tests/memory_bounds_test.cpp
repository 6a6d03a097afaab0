// The desktop's caches hold what they may and no more, however many distinct things pass
// through them, and never drop what is being drawn.
#include "drivers/sdl/lru_cache.h"
#include "drivers/sdl/sdl_rasteriser.h"
#include "drivers/sdl/text_mask_cache.h"
#include "engine/vector_drawing.h"
#include "render/span_rasteriser.h"
#include "sdl_fixture.h"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace mw {
namespace {

TEST(LruCacheTest, AFullCacheDropsTheEntryUsedLongestAgo) {
  LruCache<std::string, int> cache(2);
  cache.insert("a", 1);
  cache.insert("b", 2);
  ASSERT_NE(cache.find("a"), nullptr); // "a" is now fresher than "b"
  cache.insert("c", 3);
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_FALSE(cache.contains("b"));
  EXPECT_EQ(*cache.find("c"), 3);
  cache.insert("a", 10); // replacing refreshes without growing
  cache.insert("d", 4);
  EXPECT_EQ(cache.size(), 2U);
  EXPECT_EQ(*cache.find("a"), 10);
  EXPECT_FALSE(cache.contains("c"));
}

TEST(LruCacheTest, WeighedEntriesNeverTogetherPassTheCapacity) {
  LruCache<int, std::string> cache(1000);
  for (int key = 0; key < 500; ++key) {
    cache.insert(key, std::string(static_cast<std::size_t>(key % 7), 'x'),
                 static_cast<std::size_t>(37 + key % 91));
    ASSERT_LE(cache.weight(), cache.capacity()) << key;
    ASSERT_TRUE(cache.contains(key)) << key;
  }
  // The most recent ones stay, as many as fit.
  EXPECT_TRUE(cache.contains(498));
  EXPECT_FALSE(cache.contains(0));
  std::size_t counted = 0;
  for (int key = 0; key < 500; ++key) {
    if (cache.contains(key)) {
      counted += static_cast<std::size_t>(37 + key % 91);
    }
  }
  EXPECT_EQ(counted, cache.weight());
}

TEST(LruCacheTest, TheEntryInUseStaysWhenItGrowsPastEverything) {
  LruCache<std::string, int> cache(100);
  cache.insert("old", 1, 40);
  cache.insert("used", 2, 40);
  cache.insert("newer", 3, 10);
  ASSERT_NE(cache.find("used"), nullptr);
  // It grew where it is: the others go, least recently used first, it stays.
  cache.reweigh("used", 70);
  EXPECT_FALSE(cache.contains("old"));
  EXPECT_TRUE(cache.contains("newer"));
  EXPECT_TRUE(cache.contains("used"));
  EXPECT_EQ(cache.weight(), 80U);
  cache.reweigh("used", 500);
  EXPECT_EQ(cache.size(), 1U);
  EXPECT_EQ(*cache.find("used"), 2);
  // Inserted alone over the capacity: kept for its caller, until the next one comes.
  cache.insert("huge", 4, 1000);
  EXPECT_EQ(cache.size(), 1U);
  EXPECT_TRUE(cache.contains("huge"));
  cache.insert("small", 5, 1);
  EXPECT_FALSE(cache.contains("huge"));
  EXPECT_LE(cache.weight(), cache.capacity());
}

// Many distinct texts, each drawn at two sizes (the second makes its fitted copy), through a
// cache of 64 kB: it never holds more than that, and what was just drawn is there.
TEST(TextMaskCacheTest, ManyDistinctTextsStayWithinTheBytesAndTheOneDrawnIsKept) {
  std::ostringstream warnings;
  constexpr std::size_t kBudget = 64 * 1024;
  TextMaskCache cache(kDefaultFontPath, warnings, kBudget);
  std::vector<std::uint32_t> pixels(400 * 100, 0);
  SpanRasteriser rasteriser;
  PixelBuffer buffer;
  buffer.pixels = pixels.data();
  buffer.width = 400;
  buffer.height = 100;
  buffer.pitchBytes = 400 * 4;
  rasteriser.setTarget(buffer);
  for (int i = 0; i < 300; ++i) {
    TextRun run;
    run.text = "Health " + std::to_string(i * 7919);
    run.topLeft = {10, 10};
    run.size = {380, 60};
    run.pixelSize = 20 + i % 20;
    run.color = {255, 255, 255, 255};
    cache.draw(run, rasteriser);
    ASSERT_LE(cache.cachedTextBytes(), kBudget) << i << warnings.str();
    // The same text squeezed into a narrower box: a fitted copy, which makes the entry grow.
    run.size = {40, 60};
    cache.draw(run, rasteriser);
    ASSERT_LE(cache.cachedTextBytes(), kBudget) << i;
    ASSERT_GE(cache.cachedTextCount(), 1U) << i;
  }
  EXPECT_GT(cache.cachedTextCount(), 1U) << "a few texts fit";
  EXPECT_LT(cache.cachedTextCount(), 300U);
}

// A text larger than the whole budget is still drawn, and found again while nothing else is.
TEST(TextMaskCacheTest, ATextLargerThanTheBudgetIsStillDrawn) {
  std::ostringstream warnings;
  TextMaskCache cache(kDefaultFontPath, warnings, 64);
  std::vector<std::uint32_t> pixels(300 * 80, 0);
  SpanRasteriser rasteriser;
  PixelBuffer buffer;
  buffer.pixels = pixels.data();
  buffer.width = 300;
  buffer.height = 80;
  buffer.pitchBytes = 300 * 4;
  rasteriser.setTarget(buffer);
  TextRun run;
  run.text = "Next wave in: 12";
  run.topLeft = {0, 0};
  run.size = {300, 80};
  run.pixelSize = 40;
  run.color = {255, 255, 255, 255};
  cache.draw(run, rasteriser);
  EXPECT_NE(
      std::count_if(pixels.begin(), pixels.end(), [](const std::uint32_t p) { return p != 0; }), 0)
      << warnings.str();
  EXPECT_EQ(cache.cachedTextCount(), 1U);
}

// The accelerated renderer's textures of text, four bytes a pixel, keep to theirs too.
TEST_F(OffscreenFixture, TextTexturesStayWithinTheirBytes) {
  useDummySdlDrivers();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    constexpr std::size_t kBudget = 256 * 1024;
    SdlTextDrawer drawer(*renderer, kDefaultFontPath, warnings, kBudget);
    for (int i = 0; i < 200; ++i) {
      TextRun run;
      run.text = "Score: " + std::to_string(i * 104729);
      run.topLeft = {0, 0};
      run.size = {400, 100};
      run.pixelSize = 30 + i % 10;
      run.color = {255, 255, 255, 255};
      drawer.draw(run);
      ASSERT_LE(drawer.cachedTextBytes(), kBudget) << i << warnings.str();
      ASSERT_GE(drawer.cachedTextCount(), 1U) << i;
    }
    EXPECT_GT(drawer.cachedTextCount(), 1U);
    EXPECT_LT(drawer.cachedTextCount(), 200U);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The desktop's atlas, drawing frame after frame of large pictures no two alike, keeps to
// its pages.
TEST_F(OffscreenFixture, TheDesktopAtlasKeepsToItsBytesWhateverItIsAskedToDraw) {
  useDummySdlDrivers();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormat(0, 800, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlRasteriser rasteriser(*renderer, kDefaultFontPath, warnings, kDefaultTextBytes, surface);
    const VectorDrawing drawing = [] {
      VectorDrawing d;
      d.circle({0, 0}, 0.45f, {200, 80, 40, 255});
      d.polygon({{-0.4f, -0.4f}, {0.4f, -0.3f}, {0, 0.4f}}, {40, 200, 80, 255});
      return d;
    }();
    std::size_t mostBytes = 0;
    for (int frame = 0; frame < 30; ++frame) {
      DrawList list;
      for (int k = 0; k < 4; ++k) {
        // A new size every time: a new picture, about a tenth of a page each.
        const float size = 500 + static_cast<float>(frame * 4 + k) * 1.5f;
        list.add(SpriteQuad{&drawing, {400, 400}, {size, 0}, {0, -size}, {255, 255, 255, 255}});
      }
      rasteriser.drawFrame(list, kBackground);
      mostBytes = std::max(mostBytes, rasteriser.atlas().bytes());
      ASSERT_LE(rasteriser.atlas().bytes(), kAtlasBytes) << frame;
    }
    EXPECT_GT(rasteriser.atlas().picturesMade(), 100U);
    EXPECT_GT(mostBytes, kAtlasBytes - kAtlasPageBytes) << "the pages were all used";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace mw
