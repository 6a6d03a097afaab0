/*
 * Turns runs of text into coverage masks and blends them through the span rasteriser. A lookup
 * goes by pixel size, alignment and text; a miss renders the text in white, keeps just its alpha
 * and stores that at its natural size. Drawing places the run from the natural size, then uses
 * that mask directly or a resampled copy held in the same entry. Both masks count towards the
 * cache's weight, so an entry has to be weighed again whenever its copy changes.
 */
#include "drivers/sdl/text_mask_cache.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// The source range [from, to) that destination index `i` of `count` covers, never empty.
std::pair<int, int> coveredRange(const int i, const int count, const int sourceCount) {
  // Widened to 64 bits because the product of two int sizes can overflow before the division.
  const auto scaled = [&](const int at) {
    return static_cast<int>(static_cast<long long>(at) * sourceCount / count);
  };
  // Shrinking 5 source pixels to 2 gives [0, 2) and [2, 5), with no gap or overlap. Growing 2 to 4
  // gives [0, 1), [0, 1), [1, 2), [1, 2): the scaled ends often coincide, and the forced extra
  // pixel keeps the caller from dividing by zero.
  const int from = std::min(scaled(i), sourceCount - 1);
  return {from, std::max(from + 1, scaled(i + 1))};
}

// Returns an empty mask of width 0 when the conversion fails, which callers have to check for. The
// surface passed in stays the caller's to free.
CoverageMask alphaOf(SDL_Surface& rendered) {
  CoverageMask mask;
  SDL_Surface* const argb = SDL_ConvertSurfaceFormat(&rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) {
    return mask;
  }
  mask.width = argb->w;
  mask.height = argb->h;
  mask.coverage.resize(static_cast<std::size_t>(mask.width) *
                       static_cast<std::size_t>(mask.height));
  SDL_LockSurface(argb);
  for (int y = 0; y < mask.height; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond width times four.
    const auto* const row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < mask.width; ++x) {
      // In ARGB8888 the alpha is the top byte of the 32-bit value, whatever the machine's byte
      // order.
      mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                    static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return mask;
}

} // namespace

CoverageMask resampleMask(const CoverageMask& source, const int width, const int height) {
  CoverageMask out;
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) {
    return out;
  }
  out.width = width;
  out.height = height;
  out.coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const auto at = [](const CoverageMask& m, const int x, const int y) {
    return m.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width) +
                      static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < height; ++y) {
    const auto [top, bottom] = coveredRange(y, height, source.height);
    for (int x = 0; x < width; ++x) {
      const auto [left, right] = coveredRange(x, width, source.width);
      unsigned sum = 0;
      for (int sy = top; sy < bottom; ++sy) {
        for (int sx = left; sx < right; ++sx) {
          sum += at(source, sx, sy);
        }
      }
      // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3,
      // where plain division would give 2.
      const auto count = static_cast<unsigned>((bottom - top) * (right - left));
      out.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>((sum + count / 2) / count);
    }
  }
  return out;
}

TextMaskCache::TextMaskCache(std::string fontPath, std::ostream& warnings,
                             const std::size_t textBytes)
    : fonts_(std::move(fontPath), warnings), masks_(textBytes) {}

// Capacity rather than size, since that is the memory the vectors really hold.
std::size_t TextMaskCache::bytesOf(const TextKey& key, const CachedMask& mask) {
  return mask.natural.coverage.capacity() + mask.fitted.coverage.capacity() +
         textEntryBytes(std::get<2>(key));
}

// Finds the entry or renders it. A failed render is not stored, so it is tried again on the next
// call; a mask that came out empty is stored, which is why callers test the width and height as
// well as the pointer.
TextMaskCache::CachedMask* TextMaskCache::mask(const TextKey& key) {
  if (CachedMask* cached = masks_.find(key)) {
    return cached;
  }
  const auto [pixelSize, align, text] = key;
  SDL_Surface* const rendered = fonts_.renderWhite(pixelSize, static_cast<TextAlign>(align), text);
  if (rendered == nullptr) {
    return nullptr;
  }
  CachedMask made;
  made.natural = alphaOf(*rendered);
  SDL_FreeSurface(rendered);
  const std::size_t bytes = bytesOf(key, made);
  return &masks_.insert(key, std::move(made), bytes);
}

std::optional<SDL_FRect> TextMaskCache::placement(const TextRun& run) {
  const int pixelSize = textPixelSize(run);
  if (pixelSize == 0) {
    return std::nullopt;
  }
  const CachedMask* const cached = mask({pixelSize, static_cast<int>(run.align), run.text});
  if (cached == nullptr || cached->natural.width <= 0 || cached->natural.height <= 0) {
    return std::nullopt;
  }
  return placeText(run, cached->natural.width, cached->natural.height);
}

void TextMaskCache::draw(const TextRun& run, SpanRasteriser& rasteriser) {
  const int pixelSize = textPixelSize(run);
  if (pixelSize == 0) {
    return;
  }
  const TextKey key{pixelSize, static_cast<int>(run.align), run.text};
  CachedMask* const cached = mask(key);
  if (cached == nullptr || cached->natural.width <= 0 || cached->natural.height <= 0) {
    return;
  }
  const SDL_FRect place = placeText(run, cached->natural.width, cached->natural.height);
  constexpr float kFarOff = 1e8f;
  // Written as a negated "less than" so that NaN, which fails every comparison, is rejected too.
  // The limit keeps the casts to int below within range.
  if (!(std::fabs(place.x) < kFarOff && std::fabs(place.y) < kFarOff)) {
    return;
  }
  // A box that rounds to nothing still gets one pixel, since resampleMask returns an empty mask
  // for a size of 0.
  const int width = std::max(1, static_cast<int>(std::lround(place.w)));
  const int height = std::max(1, static_cast<int>(std::lround(place.h)));
  const CoverageMask* shown = &cached->natural;
  if (width != shown->width || height != shown->height) {
    // An entry holds a single fitted copy, so the same text drawn alternately at two sizes is
    // resampled on each draw.
    if (cached->fitted.width != width || cached->fitted.height != height) {
      cached->fitted = resampleMask(cached->natural, width, height);
      // The entry grew: others may have to go, never this one.
      masks_.reweigh(key, bytesOf(key, *cached));
    }
    shown = &cached->fitted;
  }
  rasteriser.blendMask(shown->coverage.data(), shown->width, shown->height, shown->width,
                       static_cast<int>(place.x), static_cast<int>(place.y), run.color);
}

} // namespace mw
