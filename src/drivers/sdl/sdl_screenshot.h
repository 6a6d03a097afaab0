#pragma once

#include "drivers/sdl/rgba_image.h"
#include "drivers/sdl/sdl_rasteriser.h"
#include "render/draw_list.h"

#include <SDL.h>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace mw {

// What the renderer has drawn so far this frame; read it before presenting, after which the
// picture is gone. Nothing, with `error` set, when the renderer cannot be read.
std::optional<RgbaImage> readRendererPixels(SDL_Renderer& renderer, std::string& error);

// The frame so far as a PNG at `path`.
bool saveScreenshot(SDL_Renderer& renderer, const std::string& path, std::string& error);

// Draws lists with SDL's software renderer into memory: no display, no window, the same
// rasteriser as a screen without a graphics card. For tests and for pictures made without a window.
class OffscreenCanvas {
public:
  // Null, with `error` set, when SDL cannot make the surface or its renderer. `warnings` must
  // outlive the canvas.
  static std::unique_ptr<OffscreenCanvas> create(int width, int height, std::string fontPath,
                                                 std::ostream& warnings, std::string& error);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // Clears to `background`, draws `list` and returns the pixels.
  RgbaImage render(const DrawList& list, Color background);

  SdlRasteriser& rasteriser() { return *rasteriser_; }

private:
  OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer, std::string fontPath,
                  std::ostream& warnings);

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlRasteriser> rasteriser_;
};

} // namespace mw
