// Shows a screenshot as people with each kind of colour blindness see it: the picture and its
// three simulations side by side, two by two (as seen, protanopia / deuteranopia, tritanopia),
// for checking that what the game tells apart does not rest on colour alone.
//   mergewave_colour_vision IN.png OUT.png
#include "colour_vision/simulation.h"
#include "drivers/sdl/png_file.h"

#include <cstring>
#include <iostream>

namespace {

using mw::RgbaImage;
namespace cv = mw::colour_vision;

// A grid of two by two pictures of one size, a thin dark gap between them.
RgbaImage twoByTwo(const RgbaImage& original) {
  constexpr int kGap = 6;
  RgbaImage grid;
  grid.width = original.width * 2 + kGap;
  grid.height = original.height * 2 + kGap;
  grid.pixels.assign(
      static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height) * 4, 0);
  for (std::size_t i = 3; i < grid.pixels.size(); i += 4) {
    grid.pixels[i] = 255;
  }
  const auto place = [&](const std::vector<std::uint8_t>& pixels, const int column, const int row) {
    const std::size_t rowBytes = static_cast<std::size_t>(original.width) * 4;
    for (int y = 0; y < original.height; ++y) {
      const std::size_t from = static_cast<std::size_t>(y) * rowBytes;
      const std::size_t to = (static_cast<std::size_t>(row * (original.height + kGap) + y) *
                                  static_cast<std::size_t>(grid.width) +
                              static_cast<std::size_t>(column * (original.width + kGap))) *
                             4;
      std::memcpy(grid.pixels.data() + to, pixels.data() + from, rowBytes);
    }
  };
  place(original.pixels, 0, 0);
  int slot = 1;
  for (const cv::Deficiency deficiency : cv::kDeficiencies) {
    std::vector<std::uint8_t> seen = original.pixels;
    cv::simulatePixels(deficiency, seen);
    place(seen, slot % 2, slot / 2);
    ++slot;
  }
  return grid;
}

} // namespace

int main(const int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mergewave_colour_vision IN.png OUT.png\n";
    return 2;
  }
  std::string error;
  const std::optional<RgbaImage> original = mw::readPng(argv[1], error);
  if (!original) {
    std::cerr << "mergewave_colour_vision: " << argv[1] << ": " << error << "\n";
    return 2;
  }
  if (!mw::writePng(argv[2], twoByTwo(*original), error)) {
    std::cerr << "mergewave_colour_vision: " << argv[2] << ": " << error << "\n";
    return 2;
  }
  return 0;
}
