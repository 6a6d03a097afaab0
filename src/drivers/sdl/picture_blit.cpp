#include "drivers/sdl/picture_blit.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

constexpr std::uint32_t kLanes = 0x00FF00FFu;
// Weights between texels in 1/256ths.
constexpr int kWeightSteps = 256;

// Source-over of a premultiplied pixel, two channels at a time in 16-bit lanes. Premultiplied
// channels never exceed alpha, so the sum never carries into the next channel.
inline std::uint32_t over(const std::uint32_t destination, const std::uint32_t source,
                          const int alphaShift) {
  const std::uint32_t inverse = 255 - ((source >> alphaShift) & 255u);
  if (inverse == 255) {
    return destination;
  }
  if (inverse == 0) {
    return source;
  }
  std::uint32_t low = (destination & kLanes) * inverse + 0x00800080u;
  low = ((low + ((low >> 8) & kLanes)) >> 8) & kLanes;
  std::uint32_t high = ((destination >> 8) & kLanes) * inverse + 0x00800080u;
  high = (high + ((high >> 8) & kLanes)) & ~kLanes;
  return source + (low | high);
}

// Four texels weighted; the weights add up to 256.
inline std::uint32_t mix(const std::uint32_t t00, const std::uint32_t t10, const std::uint32_t t01,
                         const std::uint32_t t11, const std::uint32_t w00, const std::uint32_t w10,
                         const std::uint32_t w01, const std::uint32_t w11) {
  const std::uint32_t low = (t00 & kLanes) * w00 + (t10 & kLanes) * w10 + (t01 & kLanes) * w01 +
                            (t11 & kLanes) * w11 + 0x00800080u;
  const std::uint32_t high = ((t00 >> 8) & kLanes) * w00 + ((t10 >> 8) & kLanes) * w10 +
                             ((t01 >> 8) & kLanes) * w01 + ((t11 >> 8) & kLanes) * w11 +
                             0x00800080u;
  return ((low >> 8) & kLanes) | (high & ~kLanes);
}

// Each byte of a pixel times its own factor / 255.
struct TintScale {
  bool white = true;
  std::uint32_t factor[4] = {255, 255, 255, 255};

  TintScale(const Color tint, const PixelBuffer& target) {
    const auto colour = [&](const std::uint8_t c) {
      return (std::uint32_t{c} * tint.a + 127) / 255;
    };
    factor[target.redShift / 8] = colour(tint.r);
    factor[target.greenShift / 8] = colour(tint.g);
    factor[target.blueShift / 8] = colour(tint.b);
    factor[target.alphaShift / 8] = tint.a;
    white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  }
  inline std::uint32_t apply(const std::uint32_t pixel) const {
    if (white) {
      return pixel;
    }
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint32_t byte = (pixel >> (8 * i)) & 255u;
      out |= ((byte * factor[i] + 127) / 255) << (8 * i);
    }
    return out;
  }
};

// The whole numbers x with lo <= slope * x + at < hi, as [first, end).
void solveRange(const float slope, const float at, const float lo, const float hi, int& first,
                int& end) {
  if (slope == 0) {
    if (!(at >= lo && at < hi)) {
      end = first;
    }
    return;
  }
  float from = (lo - at) / slope;
  float to = (hi - at) / slope;
  if (slope < 0) {
    std::swap(from, to);
  }
  constexpr float kFar = 1e7f;
  from = std::clamp(from, -kFar, kFar);
  to = std::clamp(to, -kFar, kFar);
  first = std::max(first, static_cast<int>(std::ceil(from)));
  end = std::min(end, static_cast<int>(std::ceil(to)));
}

struct Texels {
  const std::uint32_t* pixels;
  int pitch;
  // The picture's texels that may be read: the first and last index both ways.
  int left;
  int top;
  int lastX;
  int lastY;

  std::uint32_t at(const int x, const int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
                  static_cast<std::size_t>(x)];
  }
};

bool isShift(const PictureTransform& t, const float extent) {
  // Off by less than 1/64 pixel across the picture.
  const float tolerance = 1.0f / (64 * std::max(extent, 1.0f));
  return std::fabs(t.a - 1) < tolerance && std::fabs(t.d - 1) < tolerance &&
         std::fabs(t.b) < tolerance && std::fabs(t.c) < tolerance;
}

void blitShifted(const PixelBuffer& target, const PixelClip& clip, const Texels& texels,
                 const PictureTransform& t, const float sampleRight, const TintScale& tint) {
  // Texel index coordinates of a pixel's centre are (x - e, y - f).
  float shiftX = -t.e;
  float shiftY = -t.f;
  int wholeX = static_cast<int>(std::floor(shiftX));
  int wholeY = static_cast<int>(std::floor(shiftY));
  auto weightX = static_cast<std::uint32_t>(std::lround((shiftX - wholeX) * kWeightSteps));
  auto weightY = static_cast<std::uint32_t>(std::lround((shiftY - wholeY) * kWeightSteps));
  if (weightX == kWeightSteps) {
    ++wholeX;
    weightX = 0;
  }
  if (weightY == kWeightSteps) {
    ++wholeY;
    weightY = 0;
  }
  const auto lastX = static_cast<float>(texels.lastX);
  int firstColumn = clip.left;
  int endColumn = clip.right;
  solveRange(1, shiftX, static_cast<float>(texels.left), std::min(lastX, sampleRight), firstColumn,
             endColumn);
  int firstRow = clip.top;
  int endRow = clip.bottom;
  solveRange(1, shiftY, static_cast<float>(texels.top), static_cast<float>(texels.lastY), firstRow,
             endRow);
  const std::uint32_t w00 = (kWeightSteps - weightX) * (kWeightSteps - weightY) / kWeightSteps;
  const std::uint32_t w10 = weightX * (kWeightSteps - weightY) / kWeightSteps;
  const std::uint32_t w01 = (kWeightSteps - weightX) * weightY / kWeightSteps;
  const std::uint32_t w11 = kWeightSteps - w00 - w10 - w01;
  const int alphaShift = target.alphaShift;
  // Neighbours without weight are read as the texel itself, never past the picture.
  const std::ptrdiff_t right = weightX != 0 ? 1 : 0;
  const std::ptrdiff_t down = weightY != 0 ? texels.pitch : 0;
  for (int y = firstRow; y < endRow; ++y) {
    std::uint32_t* const row = target.row(y);
    const std::uint32_t* const upper =
        &texels
             .pixels[static_cast<std::size_t>(y + wholeY) * static_cast<std::size_t>(texels.pitch) +
                     static_cast<std::size_t>(firstColumn + wholeX)];
    const int count = endColumn - firstColumn;
    std::uint32_t* const out = row + firstColumn;
    for (int i = 0; i < count; ++i) {
      const std::uint32_t* const at = upper + i;
      std::uint32_t texel = at[0];
      const std::uint32_t t10 = at[right];
      const std::uint32_t t01 = at[down];
      const std::uint32_t t11 = at[down + right];
      // Flat colour inside a shape, or nothing around it, needs no weighing.
      if (texel != t10 || texel != t01 || texel != t11) {
        texel = mix(texel, t10, t01, t11, w00, w10, w01, w11);
      } else if (texel == 0) {
        continue;
      }
      out[i] = over(out[i], tint.apply(texel), alphaShift);
    }
  }
}

void blitTransformed(const PixelBuffer& target, const PixelClip& clip, const Texels& texels,
                     const PictureTransform& t, const float sampleRight, const TintScale& tint,
                     const float cornersX[4], const float cornersY[4]) {
  const float det = t.a * t.d - t.b * t.c;
  if (!(std::fabs(det) > 1e-12f)) {
    return;
  }
  // Window to page.
  const float ia = t.d / det;
  const float ic = -t.c / det;
  const float ib = -t.b / det;
  const float id = t.a / det;
  const float top = *std::min_element(cornersY, cornersY + 4);
  const float bottom = *std::max_element(cornersY, cornersY + 4);
  const float leftmost = *std::min_element(cornersX, cornersX + 4);
  const float rightmost = *std::max_element(cornersX, cornersX + 4);
  const int firstRow = std::max(clip.top, static_cast<int>(std::floor(top)));
  const int endRow = std::min(clip.bottom, static_cast<int>(std::ceil(bottom)));
  const int spanFirst = std::max(clip.left, static_cast<int>(std::floor(leftmost)));
  const int spanEnd = std::min(clip.right, static_cast<int>(std::ceil(rightmost)));
  const auto sampleLeft = static_cast<float>(texels.left);
  const float sampleEnd = std::min(static_cast<float>(texels.lastX), sampleRight);
  const auto sampleTop = static_cast<float>(texels.top);
  const auto sampleBottom = static_cast<float>(texels.lastY);
  const int alphaShift = target.alphaShift;
  for (int y = firstRow; y < endRow; ++y) {
    const float cy = static_cast<float>(y) + 0.5f - t.f;
    // Texel index coordinates (the page position less half a texel) along this row.
    const float u0 = ia * (0.5f - t.e) + ic * cy - 0.5f;
    const float v0 = ib * (0.5f - t.e) + id * cy - 0.5f;
    int first = spanFirst;
    int end = spanEnd;
    solveRange(ia, u0, sampleLeft, sampleEnd, first, end);
    solveRange(ib, v0, sampleTop, sampleBottom, first, end);
    std::uint32_t* const row = target.row(y);
    for (int x = first; x < end; ++x) {
      const float u = u0 + ia * static_cast<float>(x);
      const float v = v0 + ib * static_cast<float>(x);
      const float fu = std::floor(u);
      const float fv = std::floor(v);
      const int tx = std::clamp(static_cast<int>(fu), texels.left, texels.lastX - 1);
      const int ty = std::clamp(static_cast<int>(fv), texels.top, texels.lastY - 1);
      const auto wx = static_cast<std::uint32_t>(
          std::clamp(static_cast<int>((u - fu) * kWeightSteps + 0.5f), 0, kWeightSteps));
      const auto wy = static_cast<std::uint32_t>(
          std::clamp(static_cast<int>((v - fv) * kWeightSteps + 0.5f), 0, kWeightSteps));
      const std::uint32_t w00 = (kWeightSteps - wx) * (kWeightSteps - wy) / kWeightSteps;
      const std::uint32_t w10 = wx * (kWeightSteps - wy) / kWeightSteps;
      const std::uint32_t w01 = (kWeightSteps - wx) * wy / kWeightSteps;
      const std::uint32_t w11 = kWeightSteps - w00 - w10 - w01;
      const std::uint32_t t00 = texels.at(tx, ty);
      const std::uint32_t t10 = texels.at(tx + 1, ty);
      const std::uint32_t t01 = texels.at(tx, ty + 1);
      const std::uint32_t t11 = texels.at(tx + 1, ty + 1);
      const std::uint32_t texel = t00 == t10 && t00 == t01 && t00 == t11
                                      ? t00
                                      : mix(t00, t10, t01, t11, w00, w10, w01, w11);
      if (texel != 0) {
        row[x] = over(row[x], tint.apply(texel), alphaShift);
      }
    }
  }
}

} // namespace

void blitPicture(const PixelBuffer& target, const PixelClip& clip, const SpriteAtlas::Page& page,
                 const AtlasPicture& picture, const PictureTransform& toWindow, const float right,
                 const Color tint) {
  if (target.pixels == nullptr || picture.width < 2 || picture.height < 2 || tint.a == 0) {
    return;
  }
  const Texels texels{page.pixels.data(),
                      page.size,
                      picture.left,
                      picture.top,
                      picture.left + picture.width - 1,
                      picture.top + picture.height - 1};
  // Pixels whose centre lies right of the cut are left out: index coordinates below it.
  const float sampleRight = right - 0.5f;
  const TintScale scale(tint, target);
  const auto extent = static_cast<float>(std::max(picture.width, picture.height));
  if (isShift(toWindow, extent)) {
    blitShifted(target, clip, texels, toWindow, sampleRight, scale);
    return;
  }
  const float l = static_cast<float>(picture.left);
  const float t = static_cast<float>(picture.top);
  const float r = right;
  const float b = static_cast<float>(picture.top + picture.height);
  float xs[4];
  float ys[4];
  const Vec2 corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = toWindow.apply(corners[i]);
    xs[i] = p.x;
    ys[i] = p.y;
  }
  blitTransformed(target, clip, texels, toWindow, sampleRight, scale, xs, ys);
}

} // namespace mw
