#pragma once

#include "platform/render/draw_list.h"
#include "platform/sdl/sdl_text.h"

#include <SDL.h>
#include <iosfwd>
#include <string>
#include <vector>

namespace mw {

// Draws a DrawList on an SDL renderer in window pixels, alpha-blended, in list order. Shapes
// become triangles sent in batches; text goes through SDL_ttf.
class SdlRasteriser {
public:
  // `warnings` must outlive the rasteriser; it hears about a font that cannot be used.
  SdlRasteriser(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                std::size_t cachedTexts = SdlTextDrawer::kDefaultCachedTexts);

  void draw(const DrawList& list);

  std::size_t cachedTextCount() const { return text_.cachedTextCount(); }

private:
  void addPolygon(const FilledPolygon& polygon);
  void addLine(const LineSegment& line);
  void addCircle(const FilledCircle& circle);
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color color);
  void flush();

  SDL_Renderer& renderer_;
  SdlTextDrawer text_;
  std::vector<SDL_Vertex> batch_;
};

} // namespace mw
