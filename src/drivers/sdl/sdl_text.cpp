#include "drivers/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace mw {
namespace {

// Text that changes size every frame (a pulsing label) needs a font per size; a handful is
// plenty for everything else.
constexpr std::size_t kCachedFonts = 24;

// Center leaves the switch for the last return, which also serves a value outside the enum.
int ttfAlignment(const TextAlign align) {
  switch (align) {
  case TextAlign::Left:
    return TTF_WRAPPED_ALIGN_LEFT;
  case TextAlign::Right:
    return TTF_WRAPPED_ALIGN_RIGHT;
  case TextAlign::Center:
    break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

TtfFonts::TtfFonts(std::string fontPath, std::ostream& warnings)
    : fontPath_(std::move(fontPath)), warnings_(warnings), fonts_(kCachedFonts) {
  // Counted by SDL_ttf, so several users may each start and stop it.
  ttfStarted_ = TTF_Init() == 0;
  // From here on font() finds nothing cached and returns null before it tries to open a file.
  if (!ttfStarted_) {
    warnings_ << "mergewave: no text (" << TTF_GetError() << ")\n";
    warned_ = true;
  }
}

TtfFonts::~TtfFonts() {
  // Fonts must be closed while SDL_ttf still runs; left to the member's own destructor, they would
  // close after TTF_Quit.
  fonts_.clear();
  if (ttfStarted_) {
    TTF_Quit();
  }
}

TTF_Font* TtfFonts::font(const int pixelSize) {
  if (auto* cached = fonts_.find(pixelSize)) {
    return cached->get();
  }
  if (!ttfStarted_) {
    return nullptr;
  }
  // At SDL_ttf's default 72 dpi a point is a pixel.
  TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  // A failure is not cached, so the next request tries the file again; warned_ keeps that to one
  // message.
  if (opened == nullptr) {
    if (!warned_) {
      warnings_ << "mergewave: cannot open font " << fontPath_ << " (" << TTF_GetError()
                << "); text is not drawn\n";
      warned_ = true;
    }
    return nullptr;
  }
  return fonts_.insert(pixelSize, std::unique_ptr<TTF_Font, FontCloser>(opened)).get();
}

SDL_Surface* TtfFonts::renderWhite(const int pixelSize, const TextAlign align,
                                   const std::string& text) {
  TTF_Font* const f = font(pixelSize);
  if (f == nullptr) {
    return nullptr;
  }
  const SDL_Color white{255, 255, 255, 255};
  // A single line has nothing to align within itself; placeText alone puts it left, centre or
  // right.
  if (text.find('\n') == std::string::npos) {
    return TTF_RenderUTF8_Blended(f, text.c_str(), white);
  }
  // The alignment stays set on the font, which all runs of this size share, so it is set before
  // each wrapped rendering.
  TTF_SetFontWrappedAlign(f, ttfAlignment(align));
  // A wrap length of zero breaks lines at newlines only.
  return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
}

int textPixelSize(const TextRun& run) {
  // Written as a negated comparison so that a NaN size is refused too. A size of 0.6 draws
  // nothing, although it would round to 1.
  if (run.text.empty() || run.color.a == 0 || !(run.pixelSize >= 1)) {
    return 0;
  }
  // Beyond this a glyph texture costs more memory than any screen shows; the box shrinks it.
  constexpr float kLargestPixelSize = 512;
  return static_cast<int>(std::lround(std::min(run.pixelSize, kLargestPixelSize)));
}

// A box of width zero sets no limit and makes topLeft.x an anchor: centred text straddles it and
// right-aligned text ends at it. Height is never limited, so text taller than its box overhangs
// equally above and below.
SDL_FRect placeText(const TextRun& run, const int width, const int height) {
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  if (run.size.x > 0 && w > run.size.x) {
    // The height is scaled while w still holds the natural width: 200 by 20 in a box 100 wide
    // becomes 100 by 10.
    h *= run.size.x / w;
    w = run.size.x;
  }
  float x = run.topLeft.x;
  if (run.align == TextAlign::Center) {
    x += (run.size.x - w) * 0.5f;
  } else if (run.align == TextAlign::Right) {
    x += run.size.x - w;
  }
  // Whole pixels keep unscaled glyphs as crisp as they were rendered.
  return {std::round(x), std::round(run.topLeft.y + (run.size.y - h) * 0.5f), w, h};
}

SdlTextDrawer::SdlTextDrawer(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                             const std::size_t textBytes)
    : renderer_(renderer), fonts_(std::move(fontPath), warnings), textures_(textBytes) {}

std::size_t textEntryBytes(const std::string& text) {
  // A list node and a map node, each with a copy of the key, and the value's own fields.
  constexpr std::size_t kEntryBytes = 192;
  return kEntryBytes + 2 * text.capacity();
}

const SdlTextDrawer::CachedText* SdlTextDrawer::texture(const int pixelSize, const TextAlign align,
                                                        const std::string& text) {
  const TextKey key{pixelSize, static_cast<int>(align), text};
  if (const CachedText* cached = textures_.find(key)) {
    return cached;
  }
  SDL_Surface* const surface = fonts_.renderWhite(pixelSize, align, text);
  if (surface == nullptr) {
    return nullptr;
  }
  CachedText made;
  made.width = surface->w;
  made.height = surface->h;
  made.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface));
  SDL_FreeSurface(surface);
  if (!made.texture) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
  const std::size_t bytes =
      static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height) * 4 +
      textEntryBytes(text);
  return &textures_.insert(key, std::move(made), bytes);
}

void SdlTextDrawer::draw(const TextRun& run) {
  const int pixelSize = textPixelSize(run);
  if (pixelSize == 0) {
    return;
  }
  const CachedText* const t = texture(pixelSize, run.align, run.text);
  if (t == nullptr || t->width <= 0 || t->height <= 0) {
    return;
  }
  const SDL_FRect target = placeText(run, t->width, t->height);
  // Runs that differ only in colour share this texture, and it keeps the last tint, so both colour
  // and alpha are set before every copy.
  SDL_SetTextureColorMod(t->texture.get(), run.color.r, run.color.g, run.color.b);
  SDL_SetTextureAlphaMod(t->texture.get(), run.color.a);
  SDL_RenderCopyF(&renderer_, t->texture.get(), nullptr, &target);
}

} // namespace mw
