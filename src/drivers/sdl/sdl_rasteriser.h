#pragma once

#include "drivers/sdl/leading_entries.h"
#include "drivers/sdl/sdl_text.h"
#include "drivers/sdl/span_rasteriser.h"
#include "drivers/sdl/text_mask_cache.h"
#include "render/draw_list.h"

#include <SDL.h>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// Draws a DrawList on an SDL renderer in window pixels, alpha-blended, in list order, over
// what the renderer already holds. On an accelerated renderer shapes become triangles sent in
// batches and text goes through SDL_ttf textures. SDL's software renderer fills triangles
// slowly, so there the list is rasterised by our own span rasteriser straight into the
// renderer's surface: the window's, or `softwareSurface` when the renderer draws into one.
class SdlRasteriser {
public:
  // `warnings` must outlive the rasteriser; it hears about a font that cannot be used.
  SdlRasteriser(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                std::size_t cachedTexts = SdlTextDrawer::kDefaultCachedTexts,
                SDL_Surface* softwareSurface = nullptr);

  void draw(const DrawList& list);

  std::size_t cachedTextCount() const;
  // On by default; off draws every entry every frame, to measure what keeping saves.
  void reuseStillPixels(const bool reuse) { reuseStill_ = reuse; }
  // Whether the last list went through the span rasteriser.
  bool lastDrawWasSoftware() const { return lastDrawWasSoftware_; }

private:
  SDL_Surface* softwareTarget();
  void drawSpans(const DrawList& list, SDL_Surface& surface);
  void drawEntry(const DrawList& list, const DrawList::Entry& entry);
  bool stillUsable(const PixelBuffer& buffer, std::size_t shared) const;
  void keepStill(const PixelBuffer& buffer, std::size_t count);
  void restoreStill(const PixelBuffer& buffer) const;
  void drawGeometry(const DrawList& list);
  void addPolygon(const FilledPolygon& polygon);
  void addLine(const LineSegment& line);
  void addCircle(const FilledCircle& circle);
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color color);
  void flush();

  SDL_Renderer& renderer_;
  std::string fontPath_;
  std::ostream& warnings_;
  std::size_t cachedTexts_;
  SDL_Surface* softwareSurface_;
  bool software_ = false;
  bool lastDrawWasSoftware_ = false;
  // Made when first needed, so a missing font is reported once, by the path in use.
  std::unique_ptr<SdlTextDrawer> text_;
  std::unique_ptr<TextMaskCache> masks_;
  std::vector<SDL_Vertex> batch_;
  SpanRasteriser spans_;
  // The pixels after the first `stillCount_` entries of the last list, kept to be copied back
  // while the next lists start with those same entries. Only kept when the first entry hides
  // whatever the frame began with, so the copy is exactly what drawing again would give.
  LeadingEntries leading_;
  std::vector<std::uint32_t> still_;
  PixelBuffer stillTarget_;
  std::size_t stillCount_ = 0;
  bool firstEntryHidesAll_ = false;
  bool reuseStill_ = true;
};

} // namespace mw
