/*
 * Gives the SDL driver tests a picture to look at without a display: a draw list goes in, an
 * offscreen canvas renders it, and tests read single pixels of the image. The dummy driver names
 * must be set before SDL starts its video or audio, since SDL reads them then.
 */
#pragma once

#include "drivers/sdl/sdl_screenshot.h"
#include "drivers/sdl/sdl_text.h"
#include "render/draw_list.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// What the desktop driver's tests share.
namespace mw {

// No test may need a display or a sound card.
inline void useDummySdlDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Taken from this header's own path, tests/ up to its parent, so it holds as long as the path the
// compiler saw can still be reached at run time.
inline std::filesystem::path assetsDirectory() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

constexpr Color kBackground{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

class OffscreenFixture : public ::testing::Test {
protected:
  // A new canvas for each call, so only the warnings add up between renders. A failed creation is
  // recorded and gives an empty image; an ASSERT could not be used in a function that returns a
  // value.
  RgbaImage render(const DrawList& list, const int width = 120, const int height = 100,
                   const Color background = kBackground) {
    std::string error;
    const auto canvas = OffscreenCanvas::create(width, height, kDefaultFontPath, warnings, error);
    EXPECT_NE(canvas, nullptr) << error;
    return canvas ? canvas->render(list, background) : RgbaImage{};
  }

  static bool isBackground(const RgbaImage& image, const int x, const int y,
                           const Color background = kBackground) {
    const std::uint8_t* p = image.at(x, y);
    return p[0] == background.r && p[1] == background.g && p[2] == background.b;
  }

  static bool hasColor(const RgbaImage& image, const int x, const int y, const Color c) {
    const std::uint8_t* p = image.at(x, y);
    return p[0] == c.r && p[1] == c.g && p[2] == c.b;
  }

  std::ostringstream warnings;
};

// A "C" whose notch opens to the left: x 10..70, y 30..70 is outside the shape.
inline std::vector<Vec2> notchedOutline() {
  return {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 70}, {70, 70}, {70, 30}, {10, 30}};
}

} // namespace mw
