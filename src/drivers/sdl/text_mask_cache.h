#pragma once

#include "drivers/sdl/lru_cache.h"
#include "drivers/sdl/sdl_text.h"
#include "render/draw_list.h"
#include "render/span_rasteriser.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace mw {

// One coverage byte a pixel, rows from the top.
struct CoverageMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// `source` averaged down (or repeated up) to `width` by `height`, each pixel the mean of the
// source pixels it covers.
CoverageMask resampleMask(const CoverageMask& source, int width, int height);

// Text for the span rasteriser: each distinct text is rendered once by SDL_ttf into a coverage
// mask, kept (with the copy shrunk to its box last asked for) in a cache of at most
// `textBytes` that drops the least recently drawn, and blended tinted wherever it is drawn.
// Laid out as SdlTextDrawer lays it out.
class TextMaskCache {
public:
  // `warnings` hears once when the font cannot be opened and must outlive the cache.
  TextMaskCache(std::string fontPath, std::ostream& warnings,
                std::size_t textBytes = kDefaultTextBytes);

  void draw(const TextRun& run, SpanRasteriser& rasteriser);
  // Where the run's pixels go; nothing when it draws none.
  std::optional<SDL_FRect> placement(const TextRun& run);
  std::size_t cachedTextCount() const { return masks_.size(); }
  std::size_t cachedTextBytes() const { return masks_.weight(); }

private:
  struct CachedMask {
    CoverageMask natural;
    CoverageMask fitted;
  };
  // Pixel size, alignment, text.
  using TextKey = std::tuple<int, int, std::string>;

  CachedMask* mask(const TextKey& key);
  static std::size_t bytesOf(const TextKey& key, const CachedMask& mask);

  TtfFonts fonts_;
  LruCache<TextKey, CachedMask> masks_;
};

} // namespace mw
