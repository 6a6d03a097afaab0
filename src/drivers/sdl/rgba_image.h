#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw {

// Straight (not premultiplied) RGBA, four bytes a pixel, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool valid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  const std::uint8_t* at(const int x, const int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                               4;
  }
};

} // namespace mw
