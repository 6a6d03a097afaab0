#pragma once

#include "drivers/sdl/rgba_image.h"

#include <algorithm>
#include <cstdlib>

// How far two frames of one size are apart, pixel by pixel, for the tests that hold one way of
// drawing to another.
namespace mw {

struct FrameDifference {
  // The share of pixels whose every colour channel is within the levels asked for.
  double shareWithin = 0;
  // The largest difference of any channel anywhere.
  int worst = 0;
};

inline FrameDifference compareFrames(const RgbaImage& a, const RgbaImage& b, const int levels) {
  FrameDifference d;
  if (a.width != b.width || a.height != b.height || a.width == 0 || a.height == 0) {
    return d;
  }
  std::size_t within = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      int most = 0;
      for (int c = 0; c < 3; ++c) {
        most = std::max(most, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
      }
      within += most <= levels ? 1 : 0;
      d.worst = std::max(d.worst, most);
    }
  }
  d.shareWithin = static_cast<double>(within) / (static_cast<double>(a.width) * a.height);
  return d;
}

} // namespace mw
