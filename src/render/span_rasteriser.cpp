/*
 * Turns polygons, lines, circles and coverage masks into blended 32-bit pixels. Outlines become
 * edges that are walked down the sample rows to give spans, while circles work out their spans
 * directly; both hand over one pixel row at a time to finishRow, which picks a quick or a general
 * way to turn spans into coverage. Masks skip all this and blend straight into the target. A
 * target must be set before a clip, because the clip is cut to the target's size and a new target
 * resets it. The vectors are scratch space reused from call to call.
 */
#include "render/span_rasteriser.h"

#include "render/line_quad.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

constexpr int kSampleRows = 4;
// Positions across are rounded to whole steps, so coverage adds up in exact integers.
constexpr int kStepsAcross = 64;
// A pixel every sample row crosses from edge to edge.
constexpr int kFullCover = kSampleRows * kStepsAcross;

// Exact round(v / 255) for 0 <= v <= 65535.
constexpr std::uint32_t divide255(const std::uint32_t v) {
  // For 255 * 255 = 65025 this is (65153 + 254) >> 8 = 255, so full coverage of an opaque colour
  // stays fully opaque.
  return (v + 128 + ((v + 128) >> 8)) >> 8;
}

// Coverage (0..kFullCover) scaled by the colour's own alpha.
std::uint32_t coverAlpha(const int cover, const std::uint8_t alpha) {
  const auto c = static_cast<std::uint32_t>(std::min(cover, kFullCover));
  // Adding half of kFullCover rounds to nearest: cover 128 at alpha 255 gives (32640 + 128) / 256
  // = 128.
  return (c * alpha + kFullCover / 2) / kFullCover;
}

bool finite(const Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

int clampedRow(const float y, const PixelClip& clip) {
  // The negated tests catch NaN as well, and limiting the value before the cast keeps out floats
  // that an int cannot hold.
  if (!(y > static_cast<float>(clip.top))) {
    return clip.top;
  }
  if (!(y < static_cast<float>(clip.bottom))) {
    return clip.bottom;
  }
  return static_cast<int>(y);
}

int firstRow(const float top, const PixelClip& clip) {
  return clampedRow(std::floor(top), clip);
}

int endRow(const float bottom, const PixelClip& clip) {
  // The end row is exclusive: a shape from y 2.3 to 5.1 has first row 2 and end row 6, so rows 2
  // to 5 are visited.
  return clampedRow(std::ceil(bottom), clip);
}

// Samples sit in the middle of their quarter of the row: row 10 is sampled at 10.125, 10.375,
// 10.625 and 10.875.
float sampleY(const int row, const int sample) {
  return static_cast<float>(row) +
         (static_cast<float>(sample) + 0.5f) / static_cast<float>(kSampleRows);
}

} // namespace

std::uint32_t blendPixel(const std::uint32_t destination, const std::uint32_t source,
                         const std::uint32_t alpha) {
  // Two channels at a time, each in its own 16-bit lane, rounded as divide255 does.
  const std::uint32_t inverse = 255 - alpha;
  // A lane holds at most 255 * 255 + 128 = 65153, so nothing carries into its neighbour. This
  // needs alpha to be no more than 255, or `inverse` would wrap.
  std::uint32_t low =
      (source & 0x00FF00FFu) * alpha + (destination & 0x00FF00FFu) * inverse + 0x00800080u;
  low = ((low + ((low >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t high = ((source >> 8) & 0x00FF00FFu) * alpha +
                       ((destination >> 8) & 0x00FF00FFu) * inverse + 0x00800080u;
  // These channels belong in the upper byte of each lane, so the result is masked in place and not
  // shifted down.
  high = (high + ((high >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return low | high;
}

void SpanRasteriser::setTarget(const PixelBuffer& target) {
  // A default PixelBuffer serves to unset the target: with null pixels the drawing calls return
  // early.
  target_ = target;
  clip_ = {0, 0, target.width, target.height};
}

void SpanRasteriser::setClip(const PixelClip& clip) {
  // A clip lying wholly outside the target ends up with its right not past its left, or its bottom
  // not past its top, and nothing is drawn. Keeping left at 0 or more also matters to the rounding
  // in toSteps.
  clip_ = {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, target_.width),
           std::min(clip.bottom, target_.height)};
}

// The colour's own alpha is left out on purpose: the packed pixel is opaque, and transparency
// reaches blendPixel as a separate argument.
std::uint32_t SpanRasteriser::pack(const Color color) const {
  return static_cast<std::uint32_t>(color.r) << target_.redShift |
         static_cast<std::uint32_t>(color.g) << target_.greenShift |
         static_cast<std::uint32_t>(color.b) << target_.blueShift |
         std::uint32_t{255} << target_.alphaShift;
}

void SpanRasteriser::fillPolygon(const std::vector<Vec2>& points, const Color color) {
  fillOutline(points.data(), points.size(), color);
}

void SpanRasteriser::fillOutline(const Vec2* const points, const std::size_t count,
                                 const Color color) {
  if (count < 3 || color.a == 0 || target_.pixels == nullptr) {
    return;
  }
  float top = points[0].y;
  float bottom = points[0].y;
  // Starts at 0, although top and bottom already hold that point, so that it is checked as well.
  // One point that is not finite drops the whole shape.
  for (std::size_t i = 0; i < count; ++i) {
    if (!finite(points[i])) {
      return;
    }
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  edges_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    addEdge(points[i], points[(i + 1) % count]);
  }
  fillEdges(top, bottom, color);
}

void SpanRasteriser::addEdge(const Vec2 from, const Vec2 to) {
  // A level edge crosses no sample row, and its slope would divide by zero.
  if (from.y == to.y) {
    return;
  }
  const bool down = from.y < to.y;
  const Vec2 upper = down ? from : to;
  const Vec2 lower = down ? to : from;
  const float slope = (lower.x - upper.x) / (lower.y - upper.y);
  // So short that no sample row can land on it.
  if (!std::isfinite(slope)) {
    return;
  }
  edges_.push_back({upper.y, lower.y, upper.x, slope, down ? 1 : -1});
}

void SpanRasteriser::fillEdges(const float top, const float bottom, const Color color) {
  // With the edges sorted by their top, `nextEdge` only moves forward over the whole shape.
  std::sort(edges_.begin(), edges_.end(),
            [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
  active_.clear();
  std::size_t nextEdge = 0;
  const int endY = endRow(bottom, clip_);
  for (int y = firstRow(top, clip_); y < endY; ++y) {
    rowSpans_.clear();
    for (int sample = 0; sample < kSampleRows; ++sample) {
      const float sy = sampleY(y, sample);
      while (nextEdge < edges_.size() && edges_[nextEdge].yTop <= sy) {
        active_.push_back(nextEdge++);
      }
      crossings_.clear();
      for (std::size_t i = 0; i < active_.size();) {
        const Edge& e = edges_[active_[i]];
        // An edge counts from its top up to but not including its bottom, so a corner lying
        // exactly on a sample row, where one edge ends and the next goes on, is crossed once and
        // not twice.
        if (e.yBottom <= sy) {
          // The last entry fills the gap and `i` stays put, so that entry is looked at next. The
          // order of active_ does not matter, as the crossings are sorted afterwards.
          active_[i] = active_.back();
          active_.pop_back();
          continue;
        }
        crossings_.push_back({e.xTop + (sy - e.yTop) * e.slope, e.direction});
        ++i;
      }
      std::sort(crossings_.begin(), crossings_.end(),
                [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      int winding = 0;
      float spanStart = 0;
      for (const Crossing& c : crossings_) {
        const int before = winding;
        winding += c.direction;
        // A span opens when the winding leaves zero and closes when it returns there. Directions
        // 1, 1, -1, -1 at x 1, 2, 5, 6 give one span from 1 to 6, so overlaps are not counted
        // twice.
        if (before == 0) {
          spanStart = c.x;
        } else if (winding == 0) {
          rowSpans_.push_back({sample, spanStart, c.x});
        }
      }
    }
    finishRow(y, color);
  }
}

bool SpanRasteriser::toSteps(float left, float right, int& from, int& to) const {
  const auto clipLeft = static_cast<float>(clip_.left);
  const auto clipRight = static_cast<float>(clip_.right);
  // Clipping comes before the casts, so the steps stay within int range; NaN falls back to the
  // clip's edge.
  if (!(left > clipLeft)) {
    left = clipLeft;
  }
  if (!(right < clipRight)) {
    right = clipRight;
  }
  if (!(right > left)) {
    return false;
  }
  // Truncating after adding a half rounds to nearest, because the clipped value is not negative:
  // 2.26 is 144.64 steps and becomes 145. A span whose ends round to the same step is dropped.
  from = static_cast<int>(left * kStepsAcross + 0.5f);
  to = static_cast<int>(right * kStepsAcross + 0.5f);
  return to > from;
}

void SpanRasteriser::finishRow(const int y, const Color color) {
  bool single = true;
  for (std::size_t i = 1; i < rowSpans_.size(); ++i) {
    // Spans arrive in sample order, so two spans of one sample row are always neighbours here.
    single = single && rowSpans_[i].sample != rowSpans_[i - 1].sample;
  }
  if (single) {
    resolveSingleSpans(y, color);
    return;
  }
  cells_.clear();
  for (const SampleSpan& span : rowSpans_) {
    addSpan(span.left, span.right);
  }
  resolveRow(y, color);
}

// Most rows (every row of a convex shape or a disc) have at most one span a sample row: then
// the pixels all samples cover fully are one run, and only the few at either end need sums.
void SpanRasteriser::resolveSingleSpans(const int y, const Color color) {
  int from[kSampleRows];
  int to[kSampleRows];
  int count = 0;
  for (const SampleSpan& span : rowSpans_) {
    // The slot is kept only if the span survives clipping. The arrays are large enough only
    // because finishRow has checked that no sample row has two spans.
    if (toSteps(span.left, span.right, from[count], to[count])) {
      ++count;
    }
  }
  if (count == 0) {
    return;
  }
  int lowest = from[0];
  int highest = to[0];
  int fullFrom = clip_.left;
  int fullTo = clip_.right;
  for (int i = 0; i < count; ++i) {
    lowest = std::min(lowest, from[i]);
    highest = std::max(highest, to[i]);
    // The start rounds up and the end rounds down to whole pixels: steps 70 to 300 cover pixels 2
    // and 3 fully, and 1 and 4 in part.
    fullFrom = std::max(fullFrom, (from[i] + kStepsAcross - 1) / kStepsAcross);
    fullTo = std::min(fullTo, to[i] / kStepsAcross);
  }
  std::uint32_t* const row = target_.row(y);
  const std::uint32_t packed = pack(color);
  const auto sumPixels = [&](const int first, const int end) {
    for (int x = first; x < end; ++x) {
      const int left = x * kStepsAcross;
      const int right = left + kStepsAcross;
      int cover = 0;
      for (int i = 0; i < count; ++i) {
        cover += std::max(0, std::min(to[i], right) - std::max(from[i], left));
      }
      const std::uint32_t alpha = coverAlpha(cover, color.a);
      if (alpha == 255) {
        row[x] = packed;
        ++opaqueWrites_;
      } else if (alpha != 0) {
        row[x] = blendPixel(row[x], packed, alpha);
      }
    }
  };
  const int edgeStart = lowest / kStepsAcross;
  const int edgeEnd = (highest + kStepsAcross - 1) / kStepsAcross;
  // Each counted span covers the middle run completely, so one alpha does for all of it: three
  // spans give 192 of 256. Without such a run the pixels are summed in one pass, since splitting
  // could blend some of them twice.
  if (fullFrom < fullTo) {
    sumPixels(edgeStart, fullFrom);
    fillRun(row, fullFrom, fullTo, count * kStepsAcross, color, packed);
    sumPixels(fullTo, edgeEnd);
  } else {
    sumPixels(edgeStart, edgeEnd);
  }
}

void SpanRasteriser::addSpan(const float left, const float right) {
  int from = 0;
  int to = 0;
  if (!toSteps(left, right, from, to)) {
    return;
  }
  const int fromPixel = from / kStepsAcross;
  const int toPixel = to / kStepsAcross;
  const int fromPart = from % kStepsAcross;
  const int toPart = to % kStepsAcross;
  if (fromPixel == toPixel) {
    cells_.push_back({fromPixel, toPart - fromPart, 0});
    return;
  }
  // Stores the span as changes in coverage. Steps 70 to 300 give 58 for pixel 1, a step of 64 from
  // pixel 2, then 44 and a step of -64 at pixel 4: 58 + 64 + 64 + 44 = 230 steps in all. For
  // neighbouring pixels the two steps cancel out.
  cells_.push_back({fromPixel, kStepsAcross - fromPart, 0});
  cells_.push_back({fromPixel + 1, 0, kStepsAcross});
  cells_.push_back({toPixel, toPart, -kStepsAcross});
}

void SpanRasteriser::resolveRow(const int y, const Color color) {
  if (cells_.empty()) {
    return;
  }
  std::sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) { return a.x < b.x; });
  std::uint32_t* const row = target_.row(y);
  const std::uint32_t packed = pack(color);
  int run = 0;
  int next = 0;
  for (std::size_t i = 0; i < cells_.size();) {
    const int x = cells_[i].x;
    // Between two cells the coverage does not change, so the gap is filled as one run.
    if (run > 0 && x > next) {
      fillRun(row, next, std::min(x, clip_.right), run, color, packed);
    }
    // Spans reaching the right edge end in a cell just past it.
    if (x >= clip_.right) {
      break;
    }
    int direct = 0;
    for (; i < cells_.size() && cells_[i].x == x; ++i) {
      direct += cells_[i].direct;
      run += cells_[i].step;
    }
    if (run + direct > 0) {
      fillRun(row, x, x + 1, run + direct, color, packed);
    }
    next = x + 1;
  }
}

void SpanRasteriser::fillRun(std::uint32_t* const row, const int from, const int to,
                             const int cover, const Color color, const std::uint32_t packed) {
  const std::uint32_t alpha = coverAlpha(cover, color.a);
  if (alpha == 0) {
    return;
  }
  if (alpha == 255) {
    std::fill(row + from, row + to, packed);
    opaqueWrites_ += static_cast<std::size_t>(to - from);
    return;
  }
  for (int x = from; x < to; ++x) {
    row[x] = blendPixel(row[x], packed, alpha);
  }
}

void SpanRasteriser::drawLine(const LineSegment& line) {
  // The width needs its own test: minus infinity would be raised to kThinnestLine and drawn as a
  // hairline.
  if (!finite(line.from) || !finite(line.to) || !std::isfinite(line.width)) {
    return;
  }
  const std::optional<std::array<Vec2, 4>> quad = lineQuad(line);
  if (!quad) {
    return;
  }
  fillOutline(quad->data(), 4, line.color);
}

void SpanRasteriser::fillCircle(const FilledCircle& circle) {
  const float r = circle.radius;
  if (!(r > 0) || !std::isfinite(r) || !finite(circle.center) || circle.color.a == 0 ||
      target_.pixels == nullptr) {
    return;
  }
  const Vec2 c = circle.center;
  const int endY = endRow(c.y + r, clip_);
  for (int y = firstRow(c.y - r, clip_); y < endY; ++y) {
    rowSpans_.clear();
    for (int sample = 0; sample < kSampleRows; ++sample) {
      const float dy = sampleY(y, sample) - c.y;
      // Half the chord by Pythagoras: radius 5 at a distance of 3 gives 4. Sample rows that miss
      // the disc add no span, and the others add one, so finishRow takes the quick way.
      const float halfSquared = r * r - dy * dy;
      if (halfSquared > 0) {
        const float half = std::sqrt(halfSquared);
        rowSpans_.push_back({sample, c.x - half, c.x + half});
      }
    }
    finishRow(y, circle.color);
  }
}

void SpanRasteriser::blendMask(const std::uint8_t* const mask, const int maskWidth,
                               const int maskHeight, const int maskPitch, const int x, const int y,
                               const Color color) {
  if (mask == nullptr || target_.pixels == nullptr || color.a == 0) {
    return;
  }
  const int left = std::max(x, clip_.left);
  const int right = std::min(x + maskWidth, clip_.right);
  const int topRow = std::max(y, clip_.top);
  const int bottomRow = std::min(y + maskHeight, clip_.bottom);
  const std::uint32_t packed = pack(color);
  for (int row = topRow; row < bottomRow; ++row) {
    // The row within the mask is counted from its own top, so clipped rows are skipped. Widening
    // before the multiplication keeps large masks from overflowing int.
    const std::uint8_t* const coverage = mask + static_cast<std::ptrdiff_t>(row - y) * maskPitch;
    std::uint32_t* const out = target_.row(row);
    for (int column = left; column < right; ++column) {
      // Mask coverage runs to 255, not to kFullCover, hence divide255: 128 at alpha 128 gives 64.
      // Pixels written here are not added to opaqueWrites_.
      const std::uint32_t alpha = divide255(coverage[column - x] * std::uint32_t{color.a});
      if (alpha == 255) {
        out[column] = packed;
      } else if (alpha != 0) {
        out[column] = blendPixel(out[column], packed, alpha);
      }
    }
  }
}

} // namespace mw
