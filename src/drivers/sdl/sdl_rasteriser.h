#pragma once

#include "drivers/sdl/sdl_text.h"
#include "drivers/sdl/text_mask_cache.h"
#include "render/draw_list.h"
#include "render/frame_tiles.h"
#include "render/span_rasteriser.h"
#include "render/sprite_atlas.h"
#include "render/sprite_shapes.h"

#include <SDL.h>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// What the sprite atlas's pages may take. A busy match at 1920 x 1080 draws from about two
// pages of 2048 pixels at once (its board, towers, enemies growing in and turning, effects);
// the third takes in what a new screen or a new zoom asks for while the page used longest ago
// is emptied. The four pages it had before came to 64 MB of a window's 110.
inline constexpr int kAtlasPageSize = 2048;
inline constexpr std::size_t kAtlasPageBytes =
    static_cast<std::size_t>(kAtlasPageSize) * kAtlasPageSize * sizeof(std::uint32_t);
inline constexpr std::size_t kAtlasBytes = 3 * kAtlasPageBytes;

// Draws a DrawList on an SDL renderer in window pixels, alpha-blended, in list order, over
// what the renderer already holds. Sprites come from a SpriteAtlas: each drawing is drawn once
// at the size it shows and then placed as a picture. On an accelerated renderer the atlas
// pages are textures, sprites and shapes become triangles sent in batches (a batch per page),
// and text goes through SDL_ttf textures. SDL's software renderer fills triangles slowly, so
// there the list is rasterised by our own span rasteriser straight into the renderer's
// surface (the window's, or `softwareSurface` when the renderer draws into one) and pictures
// are blended from the pages' pixels.
class SdlRasteriser {
public:
  // `warnings` must outlive the rasteriser; it hears about a font that cannot be used.
  SdlRasteriser(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                std::size_t textBytes = kDefaultTextBytes, SDL_Surface* softwareSurface = nullptr);

  void draw(const DrawList& list);
  // A whole frame: cleared to `background`, then the list. The span rasteriser takes it that
  // its surface still shows the frame it drew last this way (nothing else draws into it in
  // between), so there it clears and draws only the tiles whose entries changed.
  void drawFrame(const DrawList& list, Color background);

  std::size_t cachedTextCount() const;
  std::size_t cachedTextBytes() const;
  const SpriteAtlas& atlas() const { return atlas_; }
  // The share of the last frame the span rasteriser drew again, 0..1.
  double redrawnShare() const {
    return tiles_.tileCount() == 0 ? 1.0
                                   : static_cast<double>(tiles_.changedTiles()) /
                                         static_cast<double>(tiles_.tileCount());
  }
  // On by default: the parts of a frame whose entries are those of the frame before keep their
  // pixels. Off draws every entry every frame, to measure what keeping saves.
  void reuseStillPixels(const bool reuse) { reuseStill_ = reuse; }
  // Whether the last list went through the span rasteriser.
  bool lastDrawWasSoftware() const { return lastDrawWasSoftware_; }

private:
  SDL_Surface* softwareTarget();
  // With a background, the whole frame (see drawFrame); without, over what the surface holds.
  void drawSpans(const DrawList& list, SDL_Surface& surface, const Color* background);
  void drawEntry(const DrawList& list, const DrawList::Entry& entry);
  void blitSprite(const SpriteQuad& sprite);
  // The atlas keeps its pixels in this channel order; a change starts it afresh.
  void useAtlasLayout(int redShift, int greenShift, int blueShift, int alphaShift);
  PixelClip entryBounds(const DrawList& list, const DrawList::Entry& entry);
  void keepLeading(const DrawList& list, const PixelBuffer& buffer, std::uint32_t colour,
                   std::size_t count);
  void drawGeometry(const DrawList& list);
  void addPolygon(const FilledPolygon& polygon);
  void addLine(const LineSegment& line);
  void addCircle(const FilledCircle& circle);
  void addSprite(const SpriteQuad& sprite);
  void addShapesOf(const SpriteQuad& sprite);
  // The page's texture, its pixels brought up to date; null when textures cannot be had.
  SDL_Texture* pageTexture(int page);
  void useTexture(SDL_Texture* texture);
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color color);
  void flush();

  SDL_Renderer& renderer_;
  std::string fontPath_;
  std::ostream& warnings_;
  std::size_t textBytes_;
  SDL_Surface* softwareSurface_;
  bool software_ = false;
  bool lastDrawWasSoftware_ = false;
  // Made when first needed, so a missing font is reported once, by the path in use.
  std::unique_ptr<SdlTextDrawer> text_;
  std::unique_ptr<TextMaskCache> masks_;
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;
  SpanRasteriser spans_;
  // Turned sprites kept to half a pixel: walking enemies would otherwise want new pictures
  // at every angle of every bend.
  SpriteAtlas atlas_{SpriteAtlas::Options{
      .pageSize = kAtlasPageSize, .maxPages = kAtlasBytes / kAtlasPageBytes, .turnedSizeSteps = 2}};
  SpriteShapes spriteShapes_;
  DrawList spriteScratch_;
  struct TextureCloser {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  struct PageTexture {
    std::unique_ptr<SDL_Texture, TextureCloser> texture;
    std::uint32_t revision = 0;
  };
  std::vector<PageTexture> pageTextures_;
  bool texturesRefused_ = false;
  // The last frame's pixels, for the tiles that come out the same, and the single colour
  // the frame began as (nothing kept when it began otherwise).
  FrameTiles tiles_;
  std::vector<PixelClip> bounds_;
  std::vector<std::uint32_t> kept_;
  PixelBuffer keptTarget_;
  std::uint32_t startColour_ = 0;
  bool startKnown_ = false;
  // Whether the surface still shows the last frame drawn by drawFrame.
  bool surfaceShowsLast_ = false;
  // The pixels after the first `leadingCount_` entries alone (the board, mostly), which every
  // redrawn tile starts from while the list starts with those same entries.
  static constexpr std::size_t kLeastLeading = 8;
  std::vector<std::uint32_t> leading_;
  std::size_t leadingCount_ = 0;
  std::size_t lastSameLeading_ = 0;
  bool reuseStill_ = true;
};

} // namespace mw
