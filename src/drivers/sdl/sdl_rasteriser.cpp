#include "drivers/sdl/sdl_rasteriser.h"

#include "drivers/sdl/polygon_triangulation.h"
#include "render/line_quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far, in pixels, a circle's chords may fall inside its true edge.
constexpr float kCircleTolerance = 0.25f;
constexpr int kFewestCircleSegments = 8;
constexpr int kMostCircleSegments = 256;
// Thinner quads would drop out of the rasterisation in places; a hairline stays visible.

SDL_Color toSdl(const Color c) {
  return {c.r, c.g, c.b, c.a};
}

int circleSegments(const float radius) {
  if (radius <= kCircleTolerance * 2) {
    return kFewestCircleSegments;
  }
  // The chord of angle 2a falls r(1 - cos a) inside the circle.
  const float halfAngle = std::acos(1.0f - kCircleTolerance / radius);
  const int segments = static_cast<int>(std::ceil(kPi / halfAngle));
  return std::clamp(segments, kFewestCircleSegments, kMostCircleSegments);
}

} // namespace

SdlRasteriser::SdlRasteriser(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                             const std::size_t cachedTexts, SDL_Surface* const softwareSurface)
    : renderer_(renderer), fontPath_(std::move(fontPath)), warnings_(warnings),
      cachedTexts_(cachedTexts), softwareSurface_(softwareSurface) {
  SDL_RendererInfo info{};
  software_ =
      SDL_GetRendererInfo(&renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::size_t SdlRasteriser::cachedTextCount() const {
  return (text_ ? text_->cachedTextCount() : 0) + (masks_ ? masks_->cachedTextCount() : 0);
}

SDL_Surface* SdlRasteriser::softwareTarget() {
  // Drawing into a texture is the renderer's business, not the surface's.
  if (!software_ || SDL_GetRenderTarget(&renderer_) != nullptr) {
    return nullptr;
  }
  SDL_Surface* surface = softwareSurface_;
  if (surface == nullptr) {
    SDL_Window* const window = SDL_RenderGetWindow(&renderer_);
    // The software renderer draws into the window's surface, fetched afresh after a resize.
    surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  }
  if (surface == nullptr || surface->format->BytesPerPixel != 4) {
    return nullptr;
  }
  return surface;
}

namespace {

PixelBuffer pixelBufferOf(SDL_Surface& surface) {
  const SDL_PixelFormat& f = *surface.format;
  PixelBuffer buffer;
  buffer.pixels = static_cast<std::uint32_t*>(surface.pixels);
  buffer.width = surface.w;
  buffer.height = surface.h;
  buffer.pitchBytes = surface.pitch;
  buffer.redShift = f.Rshift;
  buffer.greenShift = f.Gshift;
  buffer.blueShift = f.Bshift;
  // Without alpha the spare byte is the one no colour uses.
  buffer.alphaShift = f.Amask != 0 ? f.Ashift : 48 - f.Rshift - f.Gshift - f.Bshift;
  return buffer;
}

bool sameBuffer(const PixelBuffer& a, const PixelBuffer& b) {
  return a.pixels == b.pixels && a.width == b.width && a.height == b.height &&
         a.pitchBytes == b.pitchBytes && a.redShift == b.redShift && a.greenShift == b.greenShift &&
         a.blueShift == b.blueShift && a.alphaShift == b.alphaShift;
}

} // namespace

bool SdlRasteriser::stillUsable(const PixelBuffer& buffer, const std::size_t shared) const {
  return reuseStill_ && stillCount_ > 0 && stillCount_ <= shared && firstEntryHidesAll_ &&
         sameBuffer(buffer, stillTarget_);
}

void SdlRasteriser::keepStill(const PixelBuffer& buffer, const std::size_t count) {
  const auto width = static_cast<std::size_t>(buffer.width);
  still_.resize(width * static_cast<std::size_t>(buffer.height));
  for (int y = 0; y < buffer.height; ++y) {
    const std::uint32_t* const row = buffer.row(y);
    std::copy(row, row + width, still_.begin() + static_cast<std::ptrdiff_t>(width) * y);
  }
  stillTarget_ = buffer;
  stillCount_ = count;
}

void SdlRasteriser::restoreStill(const PixelBuffer& buffer) const {
  const auto width = static_cast<std::ptrdiff_t>(buffer.width);
  for (int y = 0; y < buffer.height; ++y) {
    const auto from = still_.begin() + width * y;
    std::copy(from, from + width, buffer.row(y));
  }
}

void SdlRasteriser::drawEntry(const DrawList& list, const DrawList::Entry& entry) {
  switch (entry.kind) {
  case DrawList::Kind::Polygon: {
    const FilledPolygon& polygon = list.polygon(entry);
    spans_.fillPolygon(polygon.points, polygon.color);
    break;
  }
  case DrawList::Kind::Line:
    spans_.drawLine(list.line(entry));
    break;
  case DrawList::Kind::Circle:
    spans_.fillCircle(list.circle(entry));
    break;
  case DrawList::Kind::Text:
    masks_->draw(list.text(entry), spans_);
    break;
  }
}

void SdlRasteriser::drawSpans(const DrawList& list, SDL_Surface& surface) {
  // What the renderer has queued (the clear) must be in the surface before we draw over it.
  SDL_RenderFlush(&renderer_);
  const bool mustLock = SDL_MUSTLOCK(&surface);
  if (mustLock && SDL_LockSurface(&surface) != 0) {
    return;
  }
  if (!masks_) {
    masks_ = std::make_unique<TextMaskCache>(fontPath_, warnings_, cachedTexts_);
  }
  const PixelBuffer buffer = pixelBufferOf(surface);
  spans_.setTarget(buffer);
  const std::size_t shared = leading_.advance(list);
  const std::vector<DrawList::Entry>& entries = list.entries();
  std::size_t next = 0;
  if (stillUsable(buffer, shared)) {
    restoreStill(buffer);
    next = stillCount_;
  } else {
    stillCount_ = 0;
  }
  for (;; ++next) {
    // Worth keeping only what is likely to come round again, and only when it grew.
    if (reuseStill_ && next == shared && next > stillCount_ && firstEntryHidesAll_) {
      keepStill(buffer, next);
    }
    if (next >= entries.size()) {
      break;
    }
    spans_.resetOpaqueWrites();
    drawEntry(list, entries[next]);
    if (next == 0) {
      firstEntryHidesAll_ = spans_.opaqueWrites() == static_cast<std::size_t>(buffer.width) *
                                                         static_cast<std::size_t>(buffer.height);
    }
  }
  spans_.setTarget({});
  if (mustLock) {
    SDL_UnlockSurface(&surface);
  }
}

void SdlRasteriser::addTriangle(const Vec2 a, const Vec2 b, const Vec2 c, const SDL_Color color) {
  batch_.push_back({{a.x, a.y}, color, {0, 0}});
  batch_.push_back({{b.x, b.y}, color, {0, 0}});
  batch_.push_back({{c.x, c.y}, color, {0, 0}});
}

void SdlRasteriser::addPolygon(const FilledPolygon& polygon) {
  const std::vector<std::uint32_t> triangles = triangulatePolygon(polygon.points);
  const SDL_Color color = toSdl(polygon.color);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    addTriangle(polygon.points[triangles[i]], polygon.points[triangles[i + 1]],
                polygon.points[triangles[i + 2]], color);
  }
}

void SdlRasteriser::addLine(const LineSegment& line) {
  const std::optional<std::array<Vec2, 4>> quad = lineQuad(line);
  if (!quad) {
    return;
  }
  const SDL_Color color = toSdl(line.color);
  const auto& [a, b, c, d] = *quad;
  addTriangle(a, b, c, color);
  addTriangle(a, c, d, color);
}

void SdlRasteriser::addCircle(const FilledCircle& circle) {
  if (!(circle.radius > 0)) {
    return;
  }
  const int segments = circleSegments(circle.radius);
  const SDL_Color color = toSdl(circle.color);
  Vec2 previous{circle.center.x + circle.radius, circle.center.y};
  for (int i = 1; i <= segments; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 next = i == segments ? Vec2{circle.center.x + circle.radius, circle.center.y}
                                    : Vec2{circle.center.x + circle.radius * std::cos(angle),
                                           circle.center.y + circle.radius * std::sin(angle)};
    addTriangle(circle.center, previous, next, color);
    previous = next;
  }
}

void SdlRasteriser::flush() {
  if (!batch_.empty()) {
    SDL_RenderGeometry(&renderer_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                       0);
    batch_.clear();
  }
}

void SdlRasteriser::draw(const DrawList& list) {
  SDL_Surface* const surface = softwareTarget();
  lastDrawWasSoftware_ = surface != nullptr;
  if (surface != nullptr) {
    drawSpans(list, *surface);
  } else {
    drawGeometry(list);
  }
}

void SdlRasteriser::drawGeometry(const DrawList& list) {
  if (!text_) {
    text_ = std::make_unique<SdlTextDrawer>(renderer_, fontPath_, warnings_, cachedTexts_);
  }
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawList::Entry& entry : list.entries()) {
    switch (entry.kind) {
    case DrawList::Kind::Polygon:
      addPolygon(list.polygon(entry));
      break;
    case DrawList::Kind::Line:
      addLine(list.line(entry));
      break;
    case DrawList::Kind::Circle:
      addCircle(list.circle(entry));
      break;
    case DrawList::Kind::Text:
      // Text is drawn by its own call, so the shapes before it must be down first.
      flush();
      text_->draw(list.text(entry));
      break;
    }
  }
  flush();
}

} // namespace mw
