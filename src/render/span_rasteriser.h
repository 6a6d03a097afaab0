#pragma once

#include "render/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw {

// 32-bit pixels in memory, rows `pitchBytes` apart. The shifts say where each channel's byte
// sits in a pixel read as a 32-bit word; a pixel format without alpha still has a spare byte,
// which is given the alpha a buffer that had one would get.
struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitchBytes = 0;
  int redShift = 0;
  int greenShift = 8;
  int blueShift = 16;
  int alphaShift = 24;

  std::uint32_t* row(const int y) const {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                            static_cast<std::ptrdiff_t>(y) * pitchBytes);
  }
};

// The pixels x in [left, right), y in [top, bottom) that drawing may change.
struct PixelClip {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
};

// Source-over of straight (not premultiplied) alpha, `alpha` 0..255: every channel becomes
// (source * alpha + destination * (255 - alpha)) / 255 rounded to nearest, the destination's
// alpha moving towards opaque the same way. `source` carries an opaque alpha byte.
std::uint32_t blendPixel(std::uint32_t destination, std::uint32_t source, std::uint32_t alpha);

// Scanline rasteriser for the shapes of a DrawList, drawn straight into a pixel buffer and
// clipped to it. Edges are anti-aliased by coverage: four sample rows a pixel, each crossing
// placed to 1/64 of a pixel across. Polygons fill by the non-zero rule, so either winding and
// self-overlapping outlines fill solid.
class SpanRasteriser {
public:
  // Drawing is clipped to the whole target...
  void setTarget(const PixelBuffer& target);
  // ...or to this part of it.
  void setClip(const PixelClip& clip);
  const PixelBuffer& target() const { return target_; }
  const PixelClip& clip() const { return clip_; }

  void fillPolygon(const std::vector<Vec2>& points, Color color);
  // A quad of the line's width with square ends at its end points; hairlines are widened to a
  // pixel so they never vanish.
  void drawLine(const LineSegment& line);
  // The true disc, not a polygon, with the same edge coverage as polygons.
  void fillCircle(const FilledCircle& circle);
  // `mask` is one coverage byte a pixel, rows `maskPitch` apart, its top-left at (x, y); each
  // pixel is `color` at the mask's coverage.
  void blendMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int maskPitch, int x,
                 int y, Color color);

  // Pixels filled fully opaque by shapes since the last reset. One shape writes a pixel at most
  // once, so a shape whose count reaches the buffer's area has hidden all that was there.
  std::size_t opaqueWrites() const { return opaqueWrites_; }
  void resetOpaqueWrites() { opaqueWrites_ = 0; }

private:
  struct Edge {
    float yTop;
    float yBottom;
    float xTop;
    float slope;
    int direction;
  };
  struct Crossing {
    float x;
    int direction;
  };
  // Coverage changes at one pixel of the row being built: `direct` counts for that pixel only,
  // `step` for it and every pixel after.
  struct Cell {
    int x;
    int direct;
    int step;
  };

  std::uint32_t pack(Color color) const;
  void fillOutline(const Vec2* points, std::size_t count, Color color);
  void addEdge(Vec2 from, Vec2 to);
  void fillEdges(float top, float bottom, Color color);
  // One span of one sample row, in the row being built.
  struct SampleSpan {
    int sample;
    float left;
    float right;
  };

  bool toSteps(float left, float right, int& from, int& to) const;
  void finishRow(int y, Color color);
  void resolveSingleSpans(int y, Color color);
  void addSpan(float left, float right);
  void resolveRow(int y, Color color);
  void fillRun(std::uint32_t* row, int from, int to, int cover, Color color, std::uint32_t packed);

  PixelBuffer target_;
  PixelClip clip_;
  std::size_t opaqueWrites_ = 0;
  std::vector<Edge> edges_;
  std::vector<std::size_t> active_;
  std::vector<Crossing> crossings_;
  std::vector<SampleSpan> rowSpans_;
  std::vector<Cell> cells_;
};

} // namespace mw
