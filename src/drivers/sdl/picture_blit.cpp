#include "drivers/sdl/picture_blit.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  constexpr float kFar = 1e7f;
  const float low = std::clamp((lo - at) / slope, -kFar, kFar);
  const float high = std::clamp((hi - at) / slope, -kFar, kFar);
  if (slope > 0) {
    // low <= x < high
    first = std::max(first, static_cast<int>(std::ceil(low)));
    end = std::min(end, static_cast<int>(std::ceil(high)));
  } else {
    // high < x <= low: going down, the ends swap and so does which one is kept.
    first = std::max(first, static_cast<int>(std::floor(high)) + 1);
    end = std::min(end, static_cast<int>(std::floor(low)) + 1);
  }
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

// A picture that is only moved, or mirrored, on the window: each axis maps to its own
// with a scale of 1 or -1. Then every pixel weighs the same four neighbours alike.
bool isShiftOrMirror(const PictureTransform& t, const float extent) {
  // Off by less than 1/64 pixel across the picture.
  const float tolerance = 1.0f / (64 * std::max(extent, 1.0f));
  return std::fabs(std::fabs(t.a) - 1) < tolerance && std::fabs(std::fabs(t.d) - 1) < tolerance &&
         std::fabs(t.b) < tolerance && std::fabs(t.c) < tolerance;
}

struct RowWeights {
  std::uint32_t w00;
  std::uint32_t w10;
  std::uint32_t w01;
  std::uint32_t w11;
};

void blendRowScalar(std::uint32_t* const out, const int from, const int count,
                    const std::uint32_t* const upper, const std::ptrdiff_t down,
                    const std::ptrdiff_t right, const int step, const RowWeights& w,
                    const TintScale& tint, const int alphaShift) {
  for (int i = from; i < count; ++i) {
    const std::uint32_t* const at = upper + static_cast<std::ptrdiff_t>(i) * step;
    std::uint32_t texel = at[0];
    const std::uint32_t t10 = at[right];
    const std::uint32_t t01 = at[down];
    const std::uint32_t t11 = at[down + right];
    // Flat colour inside a shape, or nothing around it, needs no weighing.
    if (texel != t10 || texel != t01 || texel != t11) {
      texel = mix(texel, t10, t01, t11, w.w00, w.w10, w.w01, w.w11);
    } else if (texel == 0) {
      continue;
    }
    out[i] = over(out[i], tint.apply(texel), alphaShift);
  }
}

#if defined(__SSE2__)
// Four texels from `at` onwards, or backwards from `at` for a mirrored picture.
inline __m128i fourTexels(const std::uint32_t* const at, const int step) {
  if (step > 0) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  }
  const __m128i backwards = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 3));
  return _mm_shuffle_epi32(backwards, _MM_SHUFFLE(0, 1, 2, 3));
}

// round(v / 255) in each 16-bit lane, v at most 255 * 255.
inline __m128i divide255(const __m128i v) {
  const __m128i rounded = _mm_add_epi16(v, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(rounded, _mm_srli_epi16(rounded, 8)), 8);
}

// The weighted sum of four texels, for two pixels (one half of the bytes) at a time.
inline __m128i mixHalf(const __m128i t00, const __m128i t10, const __m128i t01, const __m128i t11,
                       const __m128i w00, const __m128i w10, const __m128i w01, const __m128i w11) {
  __m128i sum = _mm_mullo_epi16(t00, w00);
  sum = _mm_add_epi16(sum, _mm_mullo_epi16(t10, w10));
  sum = _mm_add_epi16(sum, _mm_mullo_epi16(t01, w01));
  sum = _mm_add_epi16(sum, _mm_mullo_epi16(t11, w11));
  return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// What blendRowScalar does, four pixels at a time; the last few pixels go to it.
void blendRow(std::uint32_t* const out, const int count, const std::uint32_t* const upper,
              const std::ptrdiff_t down, const std::ptrdiff_t right, const int step,
              const RowWeights& w, const TintScale& tint, const int alphaShift) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i w00 = _mm_set1_epi16(static_cast<short>(w.w00));
  const __m128i w10 = _mm_set1_epi16(static_cast<short>(w.w10));
  const __m128i w01 = _mm_set1_epi16(static_cast<short>(w.w01));
  const __m128i w11 = _mm_set1_epi16(static_cast<short>(w.w11));
  const bool weighed = w.w00 != kWeightSteps;
  std::uint32_t factors = 0;
  for (int i = 0; i < 4; ++i) {
    factors |= tint.factor[i] << (8 * i);
  }
  const __m128i factor = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(factors)), zero);
  const __m128i alphaCount = _mm_cvtsi32_si128(alphaShift);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFFu << alphaShift));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::uint32_t* const at = upper + static_cast<std::ptrdiff_t>(i) * step;
    const __m128i t00 = fourTexels(at, step);
    const __m128i t10 = fourTexels(at + right, step);
    const __m128i t01 = fourTexels(at + down, step);
    const __m128i t11 = fourTexels(at + down + right, step);
    const __m128i any = _mm_or_si128(_mm_or_si128(t00, t10), _mm_or_si128(t01, t11));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) {
      continue;
    }
    __m128i low = _mm_unpacklo_epi8(t00, zero);
    __m128i high = _mm_unpackhi_epi8(t00, zero);
    if (weighed) {
      low = mixHalf(low, _mm_unpacklo_epi8(t10, zero), _mm_unpacklo_epi8(t01, zero),
                    _mm_unpacklo_epi8(t11, zero), w00, w10, w01, w11);
      high = mixHalf(high, _mm_unpackhi_epi8(t10, zero), _mm_unpackhi_epi8(t01, zero),
                     _mm_unpackhi_epi8(t11, zero), w00, w10, w01, w11);
    }
    if (!tint.white) {
      low = divide255(_mm_mullo_epi16(low, factor));
      high = divide255(_mm_mullo_epi16(high, factor));
    }
    const __m128i source = _mm_packus_epi16(low, high);
    __m128i* const destination = reinterpret_cast<__m128i*>(out + i);
    // Each pixel's alpha in all four of its bytes.
    __m128i alpha = _mm_srl_epi32(_mm_and_si128(source, alphaMask), alphaCount);
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, _mm_set1_epi8(-1))) == 0xFFFF) {
      _mm_storeu_si128(destination, source);
      continue;
    }
    const __m128i inverse = _mm_xor_si128(alpha, _mm_set1_epi8(-1));
    const __m128i under = _mm_loadu_si128(destination);
    const __m128i underLow = divide255(
        _mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(inverse, zero)));
    const __m128i underHigh = divide255(
        _mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(inverse, zero)));
    _mm_storeu_si128(destination, _mm_add_epi8(source, _mm_packus_epi16(underLow, underHigh)));
  }
  blendRowScalar(out, i, count, upper, down, right, step, w, tint, alphaShift);
}
#else
void blendRow(std::uint32_t* const out, const int count, const std::uint32_t* const upper,
              const std::ptrdiff_t down, const std::ptrdiff_t right, const int step,
              const RowWeights& w, const TintScale& tint, const int alphaShift) {
  blendRowScalar(out, 0, count, upper, down, right, step, w, tint, alphaShift);
}
#endif

// One axis of a moved or mirrored picture: the texel index coordinate of pixel n's centre is
// step * n + offset.
struct ShiftAxis {
  int step;
  float offset;
  int whole;
  std::uint32_t weight;

  ShiftAxis(const float scale, const float translation) {
    step = scale > 0 ? 1 : -1;
    // Page u = (n + 0.5 - translation) / scale; its texel index coordinate is u - 0.5.
    offset = step > 0 ? -translation : translation - 1;
    whole = static_cast<int>(std::floor(offset));
    weight = static_cast<std::uint32_t>(
        std::lround((offset - static_cast<float>(whole)) * kWeightSteps));
    if (weight == kWeightSteps) {
      ++whole;
      weight = 0;
    }
  }
  int texel(const int n) const { return whole + step * n; }
};

void blitShifted(const PixelBuffer& target, const PixelClip& clip, const Texels& texels,
                 const PictureTransform& t, const float sampleRight, const TintScale& tint) {
  const ShiftAxis across(t.a, t.e);
  const ShiftAxis down(t.d, t.f);
  int firstColumn = clip.left;
  int endColumn = clip.right;
  solveRange(static_cast<float>(across.step), across.offset, static_cast<float>(texels.left),
             std::min(static_cast<float>(texels.lastX), sampleRight), firstColumn, endColumn);
  int firstRow = clip.top;
  int endRow = clip.bottom;
  solveRange(static_cast<float>(down.step), down.offset, static_cast<float>(texels.top),
             static_cast<float>(texels.lastY), firstRow, endRow);
  const std::uint32_t wx = across.weight;
  const std::uint32_t wy = down.weight;
  const RowWeights weights{(kWeightSteps - wx) * (kWeightSteps - wy) / kWeightSteps,
                           wx * (kWeightSteps - wy) / kWeightSteps,
                           (kWeightSteps - wx) * wy / kWeightSteps, 0};
  const RowWeights all{weights.w00, weights.w10, weights.w01,
                       kWeightSteps - weights.w00 - weights.w10 - weights.w01};
  // Neighbours without weight are read as the texel itself, never past the picture.
  const std::ptrdiff_t right = wx != 0 ? 1 : 0;
  const std::ptrdiff_t below = wy != 0 ? texels.pitch : 0;
  for (int y = firstRow; y < endRow; ++y) {
    const int ty = std::clamp(down.texel(y), texels.top, texels.lastY);
    const int tx = std::clamp(across.texel(firstColumn), texels.left, texels.lastX);
    const std::uint32_t* const upper =
        &texels.pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(texels.pitch) +
                       static_cast<std::size_t>(tx)];
    blendRow(target.row(y) + firstColumn, endColumn - firstColumn, upper, below, right, across.step,
             all, tint, target.alphaShift);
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
    if (first >= end) {
      continue;
    }
    std::uint32_t* const row = target.row(y);
    // In 1/65536 texel from here on; the error over a row stays far below a weight step.
    constexpr float kFixed = 65536;
    const auto stepU = static_cast<std::int64_t>(std::llround(ia * kFixed));
    const auto stepV = static_cast<std::int64_t>(std::llround(ib * kFixed));
    // From column 0, so that a row drawn in pieces (clipped to tiles) samples as one.
    std::int64_t u = std::llround(u0 * kFixed) + stepU * first;
    std::int64_t v = std::llround(v0 * kFixed) + stepV * first;
    const std::int64_t lowestU = std::int64_t{texels.left} << 16;
    const std::int64_t highestU = (std::int64_t{texels.lastX} << 16) - 1;
    const std::int64_t lowestV = std::int64_t{texels.top} << 16;
    const std::int64_t highestV = (std::int64_t{texels.lastY} << 16) - 1;
    for (int x = first; x < end; ++x, u += stepU, v += stepV) {
      const std::int64_t cu = std::clamp(u, lowestU, highestU);
      const std::int64_t cv = std::clamp(v, lowestV, highestV);
      const std::uint32_t* const at =
          texels.pixels + static_cast<std::ptrdiff_t>(cv >> 16) * texels.pitch + (cu >> 16);
      const std::uint32_t t00 = at[0];
      const std::uint32_t t10 = at[1];
      const std::uint32_t t01 = at[texels.pitch];
      const std::uint32_t t11 = at[texels.pitch + 1];
      std::uint32_t texel = t00;
      if (t00 != t10 || t00 != t01 || t00 != t11) {
        const auto wx = static_cast<std::uint32_t>((cu >> 8) & 255);
        const auto wy = static_cast<std::uint32_t>((cv >> 8) & 255);
        const std::uint32_t w00 = (kWeightSteps - wx) * (kWeightSteps - wy) / kWeightSteps;
        const std::uint32_t w10 = wx * (kWeightSteps - wy) / kWeightSteps;
        const std::uint32_t w01 = (kWeightSteps - wx) * wy / kWeightSteps;
        texel = mix(t00, t10, t01, t11, w00, w10, w01, kWeightSteps - w00 - w10 - w01);
      } else if (t00 == 0) {
        continue;
      }
      row[x] = over(row[x], tint.apply(texel), alphaShift);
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
  if (isShiftOrMirror(toWindow, extent)) {
    // Scaled by so nearly 1 that it shows nothing across the picture, but measured from the
    // page's corner it would move the picture: placed by its own origin instead.
    const Vec2 origin = toWindow.apply(picture.squareOrigin);
    PictureTransform shift;
    shift.a = toWindow.a > 0 ? 1.0f : -1.0f;
    shift.d = toWindow.d > 0 ? 1.0f : -1.0f;
    shift.e = origin.x - shift.a * picture.squareOrigin.x;
    shift.f = origin.y - shift.d * picture.squareOrigin.y;
    blitShifted(target, clip, texels, shift, sampleRight, scale);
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
