#pragma once

#include "drivers/sdl/lru_cache.h"
#include "render/draw_list.h"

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

// One TrueType font opened at any pixel size, the sizes used most recently kept open. Says
// once, on `warnings` (which must outlive it), when the font cannot be used.
class TtfFonts {
public:
  TtfFonts(std::string fontPath, std::ostream& warnings);
  ~TtfFonts();
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  // Null when the font cannot be opened.
  TTF_Font* font(int pixelSize);
  // The text in white on transparent, lines broken at newlines and aligned as asked; null when
  // it cannot be rendered. The caller frees it.
  SDL_Surface* renderWhite(int pixelSize, TextAlign align, const std::string& text);

private:
  struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };

  std::string fontPath_;
  std::ostream& warnings_;
  bool ttfStarted_ = false;
  bool warned_ = false;
  LruCache<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

// The whole pixel size a run is rendered at; zero when it draws nothing.
int textPixelSize(const TextRun& run);

// Where text rendered `width` by `height` goes for `run`: aligned across its box, centred down
// it, shrunk to the box's width when wider, its corner on a whole pixel.
SDL_FRect placeText(const TextRun& run, int width, int height);

// What the pictures of texts kept for drawing again may take, in bytes (a texture's four a
// pixel, a coverage mask's one, and each entry's bookkeeping). A busy match at 1920 x 1080
// draws about 0.3 MB of text coverage a frame (its counters and two hundred health labels,
// which change as enemies are hit); 4 MB keeps a dozen such frames' worth, the texts of the
// last screens among them, where the count of 512 texts it replaces could reach 10 MB of
// large ones.
inline constexpr std::size_t kDefaultTextBytes = 4 * 1024 * 1024;

// A kept text's own bookkeeping beyond its pixels: the list and index entries and the key.
std::size_t textEntryBytes(const std::string& text);

// Draws text runs with one TrueType font at any pixel size. Each distinct text is rendered
// once, white, and tinted when drawn, so colour changes cost nothing; the textures kept take
// at most `textBytes`, and the least recently drawn go first.
class SdlTextDrawer {
public:
  // `warnings` hears once when the font cannot be opened (text is then skipped) and must
  // outlive the drawer.
  SdlTextDrawer(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                std::size_t textBytes = kDefaultTextBytes);
  SdlTextDrawer(const SdlTextDrawer&) = delete;
  SdlTextDrawer& operator=(const SdlTextDrawer&) = delete;

  // Laid out in the run's box as placeText says, so long labels never spill onto their
  // neighbours.
  void draw(const TextRun& run);

  std::size_t cachedTextCount() const { return textures_.size(); }
  std::size_t cachedTextBytes() const { return textures_.weight(); }

private:
  struct TextureCloser {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  struct CachedText {
    std::unique_ptr<SDL_Texture, TextureCloser> texture;
    int width = 0;
    int height = 0;
  };
  // Pixel size, alignment (it matters for several lines), text.
  using TextKey = std::tuple<int, int, std::string>;

  const CachedText* texture(int pixelSize, TextAlign align, const std::string& text);

  SDL_Renderer& renderer_;
  // Declared before the textures so that it closes SDL_ttf after they are gone.
  TtfFonts fonts_;
  LruCache<TextKey, CachedText> textures_;
};

} // namespace mw
