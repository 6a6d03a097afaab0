#pragma once

#include "platform/render/draw_list.h"
#include "platform/sdl/lru_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <tuple>

namespace mw {

// Where Debian puts the font the desktop build uses.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Draws text runs with one TrueType font at any pixel size. Each distinct text is rendered
// once, white, and tinted when drawn, so colour changes cost nothing; the textures kept are
// bounded and the least recently drawn go first.
class SdlTextDrawer {
public:
  static constexpr std::size_t kDefaultCachedTexts = 512;

  // `warnings` hears once when the font cannot be opened (text is then skipped) and must
  // outlive the drawer.
  SdlTextDrawer(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                std::size_t cachedTexts = kDefaultCachedTexts);
  ~SdlTextDrawer();
  SdlTextDrawer(const SdlTextDrawer&) = delete;
  SdlTextDrawer& operator=(const SdlTextDrawer&) = delete;

  // Laid out in the run's box: aligned across it, centred down it, and shrunk to the box's
  // width when wider, so long labels never spill onto their neighbours.
  void draw(const TextRun& run);

  std::size_t cachedTextCount() const { return textures_.size(); }

private:
  struct TextureCloser {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  struct CachedText {
    std::unique_ptr<SDL_Texture, TextureCloser> texture;
    int width = 0;
    int height = 0;
  };
  // Pixel size, alignment (it matters for several lines), text.
  using TextKey = std::tuple<int, int, std::string>;

  TTF_Font* font(int pixelSize);
  const CachedText* texture(int pixelSize, TextAlign align, const std::string& text);

  SDL_Renderer& renderer_;
  std::string fontPath_;
  std::ostream& warnings_;
  bool ttfStarted_ = false;
  bool warned_ = false;
  LruCache<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
  LruCache<TextKey, CachedText> textures_;
};

} // namespace mw
