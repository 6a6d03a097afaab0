/*
 * Draws a DrawList in list order, by one of two paths that softwareTarget() picks on each call.
 * Given a 32-bit software surface, drawSpans() works out the box of each entry, asks tiles_ what
 * changed since the last frame and repaints just those runs. Otherwise drawGeometry() gathers
 * triangles in batch_ and sends them when the texture changes or text comes. Both paths take
 * sprites from atlas_, whose channel layout and beginFrame() must come before a picture is asked
 * for, and both fall back to a sprite's shapes when it has no picture.
 */
#include "drivers/sdl/sdl_rasteriser.h"

#include "drivers/sdl/picture_blit.h"
#include "drivers/sdl/polygon_triangulation.h"
#include "render/entry_bounds.h"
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

// Gives the number of chords that keeps a circle within kCircleTolerance of its edge. A radius of
// 100 gives acos(0.9975), about 0.0707, and pi over that is 44.4, so 45 segments. Past a radius of
// roughly 3300 the upper limit takes over and the error grows beyond the tolerance.
int circleSegments(const float radius) {
  // Also keeps acos in its domain: below a radius of 0.125 its argument would be less than -1 and
  // the result not a number.
  if (radius <= kCircleTolerance * 2) {
    return kFewestCircleSegments;
  }
  // The chord of angle 2a falls r(1 - cos a) inside the circle.
  const float halfAngle = std::acos(1.0f - kCircleTolerance / radius);
  const int segments = static_cast<int>(std::ceil(kPi / halfAngle));
  return std::clamp(segments, kFewestCircleSegments, kMostCircleSegments);
}

} // namespace

// The renderer and the warnings stream are held by reference and must outlive this object. Whether
// the renderer is a software one is asked once, here; if SDL cannot say, drawing goes through
// drawGeometry().
SdlRasteriser::SdlRasteriser(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                             const std::size_t textBytes, SDL_Surface* const softwareSurface)
    : renderer_(renderer), fontPath_(std::move(fontPath)), warnings_(warnings),
      textBytes_(textBytes), softwareSurface_(softwareSurface) {
  SDL_RendererInfo info{};
  software_ =
      SDL_GetRendererInfo(&renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Each path makes its own text cache on its first draw, so either pointer may still be null.
std::size_t SdlRasteriser::cachedTextCount() const {
  return (text_ ? text_->cachedTextCount() : 0) + (masks_ ? masks_->cachedTextCount() : 0);
}

std::size_t SdlRasteriser::cachedTextBytes() const {
  return (text_ ? text_->cachedTextBytes() : 0) + (masks_ ? masks_->cachedTextBytes() : 0);
}

SDL_Surface* SdlRasteriser::softwareTarget() {
  // Drawing into a texture is the renderer's business, not the surface's.
  if (!software_ || SDL_GetRenderTarget(&renderer_) != nullptr) {
    return nullptr;
  }
  // A surface given to the constructor goes before the window's: a renderer made straight on a
  // surface has no window to ask.
  SDL_Surface* surface = softwareSurface_;
  if (surface == nullptr) {
    SDL_Window* const window = SDL_RenderGetWindow(&renderer_);
    // The software renderer draws into the window's surface, fetched afresh after a resize.
    surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  }
  // The span code writes whole 32-bit pixels, so a surface of any other depth is left to
  // drawGeometry().
  if (surface == nullptr || surface->format->BytesPerPixel != 4) {
    return nullptr;
  }
  return surface;
}

namespace {

// Describes the surface's pixels without copying them, so the result is good only while the
// surface stays locked and alive. The shifts 0, 8, 16 and 24 add up to 48, which gives the spare
// one: with red at 16, green at 8 and blue at 0 it is 24.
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

// The pixel address counts as well as the layout: tiles kept on a surface are worth nothing once
// SDL hands out another one, even of the same size.
bool sameBuffer(const PixelBuffer& a, const PixelBuffer& b) {
  return a.pixels == b.pixels && a.width == b.width && a.height == b.height &&
         a.pitchBytes == b.pitchBytes && a.redShift == b.redShift && a.greenShift == b.greenShift &&
         a.blueShift == b.blueShift && a.alphaShift == b.alphaShift;
}

} // namespace

namespace {

// Whether every pixel is one colour, and which.
bool uniform(const PixelBuffer& buffer, std::uint32_t& colour) {
  // An empty buffer has no first pixel to read. On this return `colour` is left as it was, and
  // after a mismatch it holds just the first pixel, so callers may use it only when the answer is
  // true.
  if (buffer.width <= 0 || buffer.height <= 0) {
    return false;
  }
  colour = buffer.row(0)[0];
  for (int y = 0; y < buffer.height; ++y) {
    const std::uint32_t* const row = buffer.row(y);
    if (std::find_if(row, row + buffer.width, [&](const std::uint32_t p) { return p != colour; }) !=
        row + buffer.width) {
      return false;
    }
  }
  return true;
}

// Copies the runs to the same places in another buffer. Both pitches are in pixels, not bytes, and
// right and bottom are exclusive.
void copyRuns(const std::vector<PixelClip>& runs, const std::uint32_t* from, const int fromPitch,
              std::uint32_t* to, const int toPitch) {
  for (const PixelClip& run : runs) {
    for (int y = run.top; y < run.bottom; ++y) {
      const std::uint32_t* const source = from + static_cast<std::ptrdiff_t>(y) * fromPitch;
      std::copy(source + run.left, source + run.right,
                to + static_cast<std::ptrdiff_t>(y) * toPitch + run.left);
    }
  }
}

// Boxes that merely touch do not overlap: one ending at 10 and one starting at 10 share no pixel.
bool overlaps(const PixelClip& a, const PixelClip& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

// Gives the box of pixels an entry may touch; an empty box means it is skipped. Needs spans_ to
// have its target and masks_ to exist. For a sprite, asking the atlas here is also what gets its
// picture ready for blitSprite().
PixelClip SdlRasteriser::entryBounds(const DrawList& list, const DrawList::Entry& entry) {
  const PixelBuffer& target = spans_.target();
  const PixelClip everything{0, 0, target.width, target.height};
  switch (entry.kind) {
  case DrawList::Kind::Polygon: {
    const FilledPolygon& polygon = list.polygon(entry);
    return polygon.color.a == 0 ? PixelClip{} : pixelsAround(polygon.points);
  }
  case DrawList::Kind::Line: {
    const LineSegment& line = list.line(entry);
    const std::optional<std::array<Vec2, 4>> quad = lineQuad(line);
    return quad && line.color.a != 0 ? pixelsAround(*quad) : PixelClip{};
  }
  case DrawList::Kind::Circle: {
    const FilledCircle& c = list.circle(entry);
    return c.color.a == 0 ? PixelClip{}
                          : pixelsAround(c.center.x - c.radius, c.center.y - c.radius,
                                         c.center.x + c.radius, c.center.y + c.radius);
  }
  case DrawList::Kind::Text: {
    const std::optional<SDL_FRect> place = masks_->placement(list.text(entry));
    return place ? pixelsAround(place->x, place->y, place->x + place->w, place->y + place->h)
                 : PixelClip{};
  }
  case DrawList::Kind::Sprite: {
    const SpriteQuad& sprite = list.sprite(entry);
    const AtlasPicture* const picture = atlas_.picture(sprite);
    if (picture == nullptr) {
      // Without a picture the extent of the sprite's shapes is not known here, so it counts as
      // touching the whole target.
      return everything;
    }
    if (picture->width == 0 || sprite.tint.a == 0) {
      return {};
    }
    const PictureTransform t = pictureTransform(sprite, *picture);
    const auto left = static_cast<float>(picture->left);
    const auto top = static_cast<float>(picture->top);
    const float right = pictureRight(sprite, *picture);
    const auto bottom = static_cast<float>(picture->top + picture->height);
    // The box is taken around all four transformed corners, since the transform need not keep left
    // and top as the smallest values.
    const Vec2 corners[4] = {t.apply({left, top}), t.apply({right, top}), t.apply({right, bottom}),
                             t.apply({left, bottom})};
    return pixelsAround(corners);
  }
  }
  return everything;
}

// Draws into whatever target and clip spans_ has at the moment; the caller sets both first.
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
  case DrawList::Kind::Sprite:
    blitSprite(list.sprite(entry));
    break;
  }
}

// Pictures are stored in the target's channel order so they can be used without reordering. A new
// order throws away the whole atlas, and the page textures with it, as they mirror pages that are
// gone. Call this before asking for pictures: pointers taken earlier would dangle.
void SdlRasteriser::useAtlasLayout(const int redShift, const int greenShift, const int blueShift,
                                   const int alphaShift) {
  const SpriteAtlas::Options& now = atlas_.options();
  if (now.redShift == redShift && now.greenShift == greenShift && now.blueShift == blueShift &&
      now.alphaShift == alphaShift) {
    return;
  }
  SpriteAtlas::Options options = now;
  options.redShift = redShift;
  options.greenShift = greenShift;
  options.blueShift = blueShift;
  options.alphaShift = alphaShift;
  atlas_ = SpriteAtlas(options);
  pageTextures_.clear();
}

void SdlRasteriser::blitSprite(const SpriteQuad& sprite) {
  const AtlasPicture* const picture = atlas_.picture(sprite);
  if (picture == nullptr) {
    // No room for its picture this frame: shape by shape, as before the atlas.
    spriteScratch_.clear();
    // The shapes must not include a sprite that lacks a picture too: it would come back here and
    // clear spriteScratch_ while the loop reads it.
    spriteShapes_.add(sprite, spriteScratch_);
    for (const DrawList::Entry& entry : spriteScratch_.entries()) {
      drawEntry(spriteScratch_, entry);
    }
    return;
  }
  if (picture->width > 0) {
    blitPicture(spans_.target(), spans_.clip(),
                atlas_.pages()[static_cast<std::size_t>(picture->page)], *picture,
                pictureTransform(sprite, *picture), pictureRight(sprite, *picture), sprite.tint);
  }
}

// Draws the first `count` entries once into leading_, over the start colour, so later frames can
// copy them instead of drawing them again. The layer has the target's size and channel order but
// no padding between rows, so its pitch is its width.
void SdlRasteriser::keepLeading(const DrawList& list, const PixelBuffer& buffer,
                                const std::uint32_t colour, const std::size_t count) {
  leading_.assign(static_cast<std::size_t>(buffer.width) * static_cast<std::size_t>(buffer.height),
                  colour);
  PixelBuffer layer = buffer;
  layer.pixels = leading_.data();
  layer.pitchBytes = buffer.width * static_cast<int>(sizeof(std::uint32_t));
  spans_.setTarget(layer);
  for (std::size_t i = 0; i < count; ++i) {
    // bounds_ must already be filled for this list, index for index.
    if (!bounds_[i].empty()) {
      drawEntry(list, list.entries()[i]);
    }
  }
  // Back to the surface, or the rest of the frame would be drawn into the layer.
  spans_.setTarget(buffer);
  leadingCount_ = count;
}

// Repaints the parts of the surface that differ from the last frame. A null `background` means the
// caller has already cleared the surface, so its start colour is read from the pixels; otherwise
// this method lays the background itself, and only where needed.
void SdlRasteriser::drawSpans(const DrawList& list, SDL_Surface& surface,
                              const Color* const background) {
  // What the renderer has queued (the clear) must be in the surface before we draw over it.
  SDL_RenderFlush(&renderer_);
  const bool mustLock = SDL_MUSTLOCK(&surface);
  if (mustLock && SDL_LockSurface(&surface) != 0) {
    return;
  }
  if (!masks_) {
    masks_ = std::make_unique<TextMaskCache>(fontPath_, warnings_, textBytes_);
  }
  const PixelBuffer buffer = pixelBufferOf(surface);
  useAtlasLayout(buffer.redShift, buffer.greenShift, buffer.blueShift, buffer.alphaShift);
  // Layout, then beginFrame(), then the target, then the bounds: entryBounds() uses all three.
  atlas_.beginFrame();
  spans_.setTarget(buffer);
  const std::vector<DrawList::Entry>& entries = list.entries();
  // Every picture is made (or found) before drawing starts: a sprite's bounds are its
  // picture's.
  bounds_.clear();
  for (const DrawList::Entry& entry : entries) {
    bounds_.push_back(entryBounds(list, entry));
  }
  std::uint32_t colour = 0;
  const bool wholeFrame = background != nullptr;
  if (wholeFrame) {
    const Color c = *background;
    // Packs the colour as the surface stores it. With shifts 16, 8, 0 and 24 for red, green, blue
    // and alpha, {255, 128, 0, 255} becomes 0xFFFF8000.
    colour = std::uint32_t{c.r} << buffer.redShift | std::uint32_t{c.g} << buffer.greenShift |
             std::uint32_t{c.b} << buffer.blueShift | std::uint32_t{c.a} << buffer.alphaShift;
  }
  // The pixels are scanned only when no background was given; the scan then fills in `colour`.
  const bool startsUniform = wholeFrame || uniform(buffer, colour);
  const auto area =
      static_cast<std::size_t>(buffer.width) * static_cast<std::size_t>(buffer.height);
  // Last frame's tiles fit only if that frame began from the same colour in the same memory.
  const bool sameStart = startKnown_ && colour == startColour_ && sameBuffer(buffer, keptTarget_);
  // The kept tiles are where they were: on the surface itself, or copied aside.
  const bool onSurface = wholeFrame && surfaceShowsLast_;
  // After draw() the tiles are in kept_, after drawFrame() on the surface. A draw() that follows a
  // drawFrame() finds kept_ empty and so starts over.
  const bool reuse =
      reuseStill_ && startsUniform && sameStart && (onSurface || kept_.size() == area);
  // Without reuse the changed runs have to cover the whole buffer, because everything below paints
  // and saves those runs alone.
  tiles_.plan(list, bounds_, buffer.width, buffer.height, reuse);
  const int pitch = buffer.pitchBytes / static_cast<int>(sizeof(std::uint32_t));
  if (reuse && !onSurface) {
    // The caller's clear wiped these tiles, or they were never on this surface's last frame, so
    // they are put back from the copy.
    copyRuns(tiles_.kept(), kept_.data(), buffer.width, buffer.pixels, pitch);
  }
  if (wholeFrame) {
    // Clearing more than the changed runs would wipe kept tiles that nothing draws again.
    for (const PixelClip& run : tiles_.changed()) {
      for (int y = run.top; y < run.bottom; ++y) {
        std::fill(buffer.row(y) + run.left, buffer.row(y) + run.right, colour);
      }
    }
  }
  const std::size_t same = tiles_.sameLeadingEntries();
  // The layer is dropped when nothing can be reused, when an entry inside it has changed or when
  // the size differs. A count of 0 means no layer is in use.
  if (!reuse || same < leadingCount_ || leading_.size() != area) {
    leadingCount_ = 0;
  }
  // A start that stayed the same two frames running is worth a layer of its own.
  if (reuseStill_ && startsUniform && same >= kLeastLeading && same == lastSameLeading_ &&
      same != leadingCount_) {
    keepLeading(list, buffer, colour, same);
  }
  lastSameLeading_ = same;
  if (leadingCount_ > 0) {
    // The layer already holds the start colour beneath its entries, so the loop below can begin
    // right after them.
    copyRuns(tiles_.changed(), leading_.data(), buffer.width, buffer.pixels, pitch);
  }
  // Entries are the outer loop so that later ones still land on top within each run. The clip
  // keeps kept tiles untouched. A translucent entry would blend twice where two runs overlapped,
  // so this relies on tiles_ giving separate runs.
  for (std::size_t i = leadingCount_; i < entries.size(); ++i) {
    const PixelClip& box = bounds_[i];
    if (box.empty()) {
      continue;
    }
    for (const PixelClip& run : tiles_.changed()) {
      if (overlaps(box, run)) {
        spans_.setClip(run);
        drawEntry(list, entries[i]);
      }
    }
  }
  // Saves what the next frame compares against. A whole frame stays on the surface, so no copy is
  // needed; otherwise the next clear will wipe it, and the changed runs are copied into kept_,
  // which holds the rest already.
  if (reuseStill_ && startsUniform) {
    if (wholeFrame) {
      kept_.clear();
    } else {
      kept_.resize(area);
      copyRuns(tiles_.changed(), buffer.pixels, pitch, kept_.data(), buffer.width);
    }
    surfaceShowsLast_ = wholeFrame;
    keptTarget_ = buffer;
    startColour_ = colour;
    startKnown_ = true;
  } else {
    // With a start that was not one colour the old tiles cannot be trusted to match, so the next
    // frame is drawn in full.
    startKnown_ = false;
    surfaceShowsLast_ = false;
    tiles_.forget();
  }
  // The pixel address may stop being valid once the surface is unlocked, so spans_ must not hold
  // on to it.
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

// The triangulation comes as indices into the points, three to a triangle. The bound is written as
// i + 2 so that an empty result does not wrap below zero.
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
  // The quad's corners run round its edge, so the diagonal from a to c splits it into two
  // triangles.
  addTriangle(a, b, c, color);
  addTriangle(a, c, d, color);
}

void SdlRasteriser::addCircle(const FilledCircle& circle) {
  // Written this way round so that a radius that is not a number is refused as well as zero and
  // negative ones.
  if (!(circle.radius > 0)) {
    return;
  }
  const int segments = circleSegments(circle.radius);
  const SDL_Color color = toSdl(circle.color);
  Vec2 previous{circle.center.x + circle.radius, circle.center.y};
  for (int i = 1; i <= segments; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    // The last point is the first one exactly; computing it from a full turn could miss by a
    // rounding error and leave a sliver open.
    const Vec2 next = i == segments ? Vec2{circle.center.x + circle.radius, circle.center.y}
                                    : Vec2{circle.center.x + circle.radius * std::cos(angle),
                                           circle.center.y + circle.radius * std::sin(angle)};
    addTriangle(circle.center, previous, next, color);
    previous = next;
  }
}

// Sends the batch in one call under its one texture. With no index list, every three vertices make
// a triangle.
void SdlRasteriser::flush() {
  if (!batch_.empty()) {
    SDL_RenderGeometry(&renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()),
                       nullptr, 0);
    batch_.clear();
  }
}

// Vertices already gathered belong to the old texture, so they must go out before the switch.
// Neighbouring entries with the same texture share one call.
void SdlRasteriser::useTexture(SDL_Texture* const texture) {
  if (texture != batchTexture_) {
    flush();
    batchTexture_ = texture;
  }
}

// Returns the texture for an atlas page, made on first use and brought up to date, or null if the
// renderer refuses it. One refusal sets texturesRefused_, after which addSprite() no longer tries.
SDL_Texture* SdlRasteriser::pageTexture(const int page) {
  const SpriteAtlas::Page& pixels = atlas_.pages()[static_cast<std::size_t>(page)];
  if (pageTextures_.size() <= static_cast<std::size_t>(page)) {
    pageTextures_.resize(static_cast<std::size_t>(page) + 1);
  }
  // Taken after the resize, which may move the elements.
  PageTexture& held = pageTextures_[static_cast<std::size_t>(page)];
  if (!held.texture) {
    held.texture.reset(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, pixels.size, pixels.size));
    // The pages hold premultiplied pixels.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (!held.texture || SDL_SetTextureBlendMode(held.texture.get(), premultiplied) != 0) {
      warnings_ << "mergewave: sprites are drawn shape by shape (" << SDL_GetError() << ")\n";
      texturesRefused_ = true;
      held.texture.reset();
      return nullptr;
    }
    SDL_SetTextureScaleMode(held.texture.get(), SDL_ScaleModeLinear);
    // One off the page's revision, so a new texture goes straight into the upload below.
    held.revision = pixels.revision - 1;
  }
  if (held.revision != pixels.revision) {
    for (const PixelClip& part : pixels.dirty) {
      // Turns exclusive edges into a size: left 64, top 32, right 96, bottom 48 is 32 by 16
      // pixels. On a page 1024 wide its first pixel is at 32 * 1024 + 64 = 32832, and the pitch
      // stays that of the full page row.
      const SDL_Rect dirty{part.left, part.top, part.right - part.left, part.bottom - part.top};
      const std::uint32_t* const first =
          pixels.pixels.data() +
          static_cast<std::size_t>(dirty.y) * static_cast<std::size_t>(pixels.size) +
          static_cast<std::size_t>(dirty.x);
      SDL_UpdateTexture(held.texture.get(), &dirty, first,
                        pixels.size * static_cast<int>(sizeof(std::uint32_t)));
    }
    // Must follow the loop, which reads the page's own list of dirty parts.
    atlas_.markClean(static_cast<std::size_t>(page));
    held.revision = pixels.revision;
  }
  return held.texture.get();
}

void SdlRasteriser::addShapesOf(const SpriteQuad& sprite) {
  spriteScratch_.clear();
  spriteShapes_.add(sprite, spriteScratch_);
  useTexture(nullptr);
  for (const DrawList::Entry& entry : spriteScratch_.entries()) {
    switch (entry.kind) {
    case DrawList::Kind::Polygon:
      addPolygon(spriteScratch_.polygon(entry));
      break;
    case DrawList::Kind::Line:
      addLine(spriteScratch_.line(entry));
      break;
    case DrawList::Kind::Circle:
      addCircle(spriteScratch_.circle(entry));
      break;
    case DrawList::Kind::Text:
    case DrawList::Kind::Sprite:
      break;
    }
  }
}

void SdlRasteriser::addSprite(const SpriteQuad& sprite) {
  const AtlasPicture* const picture = texturesRefused_ ? nullptr : atlas_.picture(sprite);
  SDL_Texture* const texture =
      picture != nullptr && picture->width > 0 ? pageTexture(picture->page) : nullptr;
  // A picture of zero width is not a failure: it has nothing to draw and returns below, without
  // falling back to shapes.
  if (picture == nullptr || (picture->width > 0 && texture == nullptr)) {
    addShapesOf(sprite);
    return;
  }
  if (picture->width == 0) {
    return;
  }
  useTexture(texture);
  const PictureTransform toWindow = pictureTransform(sprite, *picture);
  const float size =
      static_cast<float>(atlas_.pages()[static_cast<std::size_t>(picture->page)].size);
  const auto left = static_cast<float>(picture->left);
  const auto top = static_cast<float>(picture->top);
  const float right = pictureRight(sprite, *picture);
  const auto bottom = static_cast<float>(picture->top + picture->height);
  // The tint times premultiplied pixels: colour channels take its alpha too.
  const auto premultiply = [&](const std::uint8_t c) {
    // Adding 127 rounds to the nearest: 201 at alpha 128 is 25728 / 255 = 100.9, and gives 101
    // rather than 100.
    return static_cast<std::uint8_t>((c * sprite.tint.a + 127) / 255);
  };
  const SDL_Color color{premultiply(sprite.tint.r), premultiply(sprite.tint.g),
                        premultiply(sprite.tint.b), sprite.tint.a};
  // One page position serves twice: transformed, it is the place in the window; divided by the
  // page size, it is the texture coordinate, so 256 on a page of 1024 is 0.25.
  const auto vertex = [&](const float u, const float v) {
    const Vec2 at = toWindow.apply({u, v});
    return SDL_Vertex{{at.x, at.y}, color, {u / size, v / size}};
  };
  const SDL_Vertex a = vertex(left, top);
  const SDL_Vertex b = vertex(right, top);
  const SDL_Vertex c = vertex(right, bottom);
  const SDL_Vertex d = vertex(left, bottom);
  batch_.insert(batch_.end(), {a, b, c, a, c, d});
}

// Draws over what the target already shows; clearing it is the caller's part.
void SdlRasteriser::draw(const DrawList& list) {
  SDL_Surface* const surface = softwareTarget();
  lastDrawWasSoftware_ = surface != nullptr;
  if (surface != nullptr) {
    drawSpans(list, *surface, nullptr);
  } else {
    drawGeometry(list);
  }
}

// Lays the background as well. On the software path tiles that did not change are not painted
// again, so nothing else may write to the surface between two such calls.
void SdlRasteriser::drawFrame(const DrawList& list, const Color background) {
  SDL_Surface* const surface = softwareTarget();
  lastDrawWasSoftware_ = surface != nullptr;
  if (surface != nullptr) {
    drawSpans(list, *surface, &background);
    return;
  }
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&renderer_, background.r, background.g, background.b, background.a);
  SDL_RenderClear(&renderer_);
  drawGeometry(list);
}

void SdlRasteriser::drawGeometry(const DrawList& list) {
  if (!text_) {
    text_ = std::make_unique<SdlTextDrawer>(renderer_, fontPath_, warnings_, textBytes_);
  }
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  // The shifts of RGBA32 depend on the machine's byte order, so SDL is asked for them; the pages
  // must match the textures made in pageTexture(). If the format cannot be had, the atlas keeps
  // its present layout.
  SDL_PixelFormat* const format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
  if (format != nullptr) {
    useAtlasLayout(format->Rshift, format->Gshift, format->Bshift, format->Ashift);
    SDL_FreeFormat(format);
  }
  atlas_.beginFrame();
  batchTexture_ = nullptr;
  for (const DrawList::Entry& entry : list.entries()) {
    switch (entry.kind) {
    case DrawList::Kind::Polygon:
      useTexture(nullptr);
      addPolygon(list.polygon(entry));
      break;
    case DrawList::Kind::Line:
      useTexture(nullptr);
      addLine(list.line(entry));
      break;
    case DrawList::Kind::Circle:
      useTexture(nullptr);
      addCircle(list.circle(entry));
      break;
    case DrawList::Kind::Sprite:
      addSprite(list.sprite(entry));
      break;
    case DrawList::Kind::Text:
      // Text is drawn by its own call, so the shapes before it must be down first.
      flush();
      text_->draw(list.text(entry));
      break;
    }
  }
  flush();
  // Page textures may be destroyed before the next draw, so no pointer to one is left behind.
  batchTexture_ = nullptr;
}

} // namespace mw
