/*
 * Takes finished pictures out of SDL as RGBA bytes, four a pixel with no gaps between rows. A live
 * renderer is read back through SDL, and the result can go on to a PNG. The canvas instead owns a
 * surface in memory, has the rasteriser draw a list into it and copies its rows out. Failing to
 * read back or to make a canvas gives an empty result and a message in `error`.
 */
#include "drivers/sdl/sdl_screenshot.h"

#include "drivers/sdl/png_file.h"

#include <cstring>

namespace mw {

std::optional<RgbaImage> readRendererPixels(SDL_Renderer& renderer, std::string& error) {
  RgbaImage image;
  if (SDL_GetRendererOutputSize(&renderer, &image.width, &image.height) != 0 || image.width <= 0 ||
      image.height <= 0) {
    error = std::string("the renderer has no picture: ") + SDL_GetError();
    return std::nullopt;
  }
  // Widened before multiplying, so the product is not worked out in int; 1920 x 1080 takes
  // 8,294,400 bytes.
  image.pixels.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
  // RGBA32 is byte order R, G, B, A whatever the machine's endianness.
  if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           image.width * 4) != 0) {
    error = std::string("cannot read the renderer's pixels: ") + SDL_GetError();
    return std::nullopt;
  }
  return image;
}

bool saveScreenshot(SDL_Renderer& renderer, const std::string& path, std::string& error) {
  const std::optional<RgbaImage> image = readRendererPixels(renderer, error);
  // An empty image stops here, before it is dereferenced, and `error` keeps what the read put
  // there.
  return image && writePng(path, *image, error);
}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(const int width, const int height,
                                                         std::string fontPath,
                                                         std::ostream& warnings,
                                                         std::string& error) {
  // The same byte order as readRendererPixels asks for, so render can copy rows unconverted.
  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    // The renderer only borrows the surface, so until the canvas takes both over it must be freed
    // here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<OffscreenCanvas>(
      new OffscreenCanvas(surface, renderer, std::move(fontPath), warnings));
}

OffscreenCanvas::OffscreenCanvas(SDL_Surface* const surface, SDL_Renderer* const renderer,
                                 std::string fontPath, std::ostream& warnings)
    : surface_(surface), renderer_(renderer),
      rasteriser_(std::make_unique<SdlRasteriser>(*renderer, std::move(fontPath), warnings,
                                                  kDefaultTextBytes, surface)) {}

OffscreenCanvas::~OffscreenCanvas() {
  // The rasteriser's textures belong to the renderer and must go first.
  rasteriser_.reset();
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

RgbaImage OffscreenCanvas::render(const DrawList& list, const Color background) {
  rasteriser_->drawFrame(list, background);
  // SDL queues draw commands; without the flush, some might not have reached the surface read
  // below.
  SDL_RenderFlush(renderer_);

  RgbaImage image;
  image.width = surface_->w;
  image.height = surface_->h;
  image.pixels.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
  const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
  const auto* const source = static_cast<const std::uint8_t*>(surface_->pixels);
  for (int y = 0; y < image.height; ++y) {
    // Row by row, since the surface's pitch may exceed `rowBytes`: at width 3, row 2 lands at byte
    // 24 but starts at twice the pitch.
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                source + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch),
                rowBytes);
  }
  return image;
}

} // namespace mw
