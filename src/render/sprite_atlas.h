#pragma once

#include "render/draw_list.h"
#include "render/span_rasteriser.h"
#include "render/sprite_shapes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace mw {

// Where one picture lies on a page and how the drawing's square maps onto it: page pixel
// squareOrigin + (x * width, -y * height) for a point (x, y) of the square.
struct AtlasPicture {
  int page = 0;
  // The picture's pixels, a transparent pixel of margin all round included.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  Vec2 squareOrigin;
  Vec2 squareSize;
};

// How a picture's page pixels reach the window, as a 2D canvas's transform:
// window = (a u + c v + e, b u + d v + f) for page pixel (u, v).
struct PictureTransform {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float e = 0;
  float f = 0;

  Vec2 apply(const Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
};

PictureTransform pictureTransform(const SpriteQuad& sprite, const AtlasPicture& picture);
// A picture shown unturned at its own size is off whole pixels only by what its phase left
// (at most half a phase step): this moves it by whole pixels instead, so that a canvas copies
// its texels rather than resampling every one. Any other transform comes back as it was.
PictureTransform onWholePixels(const PictureTransform& t, const AtlasPicture& picture);
// The page pixels x in [left, right) that a sprite shows: its fill cuts the right side.
float pictureRight(const SpriteQuad& sprite, const AtlasPicture& picture);

// Pictures of drawings at the sizes they show, drawn once by the span rasteriser onto pages of
// premultiplied pixels, for backends that draw sprites as textured quads. A picture is made
// for each drawing, size (to 1/64 pixel), phase (where in a pixel it stands) and, when
// tints are baked in, tint colour; a drawing turned or stretched the same way reuses it (and
// turned ones may be kept coarser still: turnedSizeSteps).
//
// Memory stays bounded: at most `maxPages` pages. When none has room, the page used longest
// ago is emptied for the new picture, never one the current frame drew from; when every page
// is in use this frame, or a picture is larger than half a page, there is no picture and the caller
// draws the sprite's shapes instead. A frame that ran out of room so has the next frame start
// the pages afresh, with only the pictures it asks for.
class SpriteAtlas {
public:
  struct Options {
    int pageSize = 2048;
    std::size_t maxPages = 4;
    // For backends that cannot multiply colours: the tint's colour is drawn into the picture
    // (its alpha is still the caller's).
    bool bakeTint = false;
    // Where in a pixel a picture is drawn, to 1/phaseSteps: a moved picture is then off by at
    // most half a step, which filtering makes up. More steps, more pictures of one drawing.
    int phaseSteps = 16;
    // Pixels of new pictures after which a frame makes no more (0: no limit; the last one
    // made may go past it); the frame draws the rest of its sprites as shapes and their
    // pictures come over the next frames, so that no frame (the first above all) stalls.
    std::size_t newPixelsPerFrame = 0;
    // Where each channel sits in a pixel, as PixelBuffer says.
    int redShift = 0;
    int greenShift = 8;
    int blueShift = 16;
    int alphaShift = 24;
    // For a turned sprite, sizes to 1/turnedSizeSteps pixel and no phase (0: as any other).
    // A turned picture is resampled wherever it lands, so neither buys it sharper edges; yet
    // a sprite that turns as it goes shows its axes a little longer or shorter at every angle
    // and lands anywhere in a pixel, and kept finely, every frame of it wants new pictures.
    int turnedSizeSteps = 0;
    // For a turned sprite, each axis also on a ladder of this many lengths to an octave (0:
    // none), the nearest rung taken. A turret turning towards its target in depth shows a
    // little narrower or wider at every angle, and kept to half a pixel alone a busy board
    // wants new pictures for as long as it plays; a rung is at most half a step off, which the
    // resampling every turned picture has anyway takes up.
    int turnedSizesPerOctave = 0;
    // For a backend that keeps the pages itself (the page's canvases) and only takes each new
    // picture once: the pages hold no pixels here, and each picture drawn since markClean
    // waits in its part of `dirtyPixels` instead. A page's pixels are then the backend's alone.
    bool keepPixels = true;
  };
  struct Page {
    int size = 0;
    std::vector<std::uint32_t> pixels;
    // Rows of pictures, filled left to right, added top to bottom.
    struct Shelf {
      int top;
      int height;
      int used;
    };
    std::vector<Shelf> shelves;
    int shelvesEnd = 0;
    std::uint64_t lastUsedFrame = 0;
    // Bumped whenever its pixels change; and the pictures drawn since markClean.
    std::uint32_t revision = 0;
    std::vector<PixelClip> dirty;
    // Without kept pixels: each dirty part's own pixels, row after row.
    std::vector<std::vector<std::uint32_t>> dirtyPixels;

    // Row y of page pixels from dirty part `part` on, wherever they are held.
    const std::uint32_t* dirtyRow(std::size_t part, int y) const;
  };

  SpriteAtlas() : SpriteAtlas(Options{}) {}
  explicit SpriteAtlas(const Options& options);

  // Every picture asked for from here on belongs to a new frame.
  void beginFrame();
  // The picture for a sprite, made now if needed; null when there can be none (see above).
  // One without pixels (zero width) when the drawing shows nothing at this size. What it
  // points to stays put for the rest of the frame.
  const AtlasPicture* picture(const SpriteQuad& sprite);

  const std::vector<Page>& pages() const { return pages_; }
  void markClean(std::size_t page);
  // The bytes its pages take, here or (without kept pixels) in the backend.
  std::size_t bytes() const;
  std::size_t byteCap() const;
  std::size_t pictureCount() const { return pictures_.size(); }
  // Pictures made since the atlas began, to see how often it has to draw.
  std::size_t picturesMade() const { return made_; }
  const Options& options() const { return options_; }
  // Drops every picture and page, as when the channel order changes.
  void clear();

private:
  // Drawing, quantised width and height, phase, baked tint.
  using Key =
      std::tuple<const VectorDrawing*, std::int32_t, std::int32_t, std::int32_t, std::uint32_t>;

  bool place(int width, int height, int& page, int& left, int& top);
  bool placeOn(Page& page, int width, int height, int& left, int& top);
  void empty(std::size_t page);
  void draw(const DrawList& shapes, const AtlasPicture& picture);

  Options options_;
  std::vector<Page> pages_;
  std::map<Key, AtlasPicture> pictures_;
  // What a drawing with nothing visible at its size gets: no pixels at all.
  AtlasPicture nothing_;
  std::uint64_t frame_ = 1;
  bool roomRanOut_ = false;
  std::size_t newPixelsThisFrame_ = 0;
  std::size_t made_ = 0;
  SpriteShapes shapes_;
  DrawList scratch_;
  SpanRasteriser rasteriser_;
};

} // namespace mw
