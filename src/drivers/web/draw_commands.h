#pragma once

#include "render/draw_list.h"
#include "render/sprite_atlas.h"
#include "render/sprite_shapes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// A draw list flattened for the page's painter, which reads it straight out of the module's
// memory: one pass over 32-bit words instead of a call across the boundary per shape.
//
// Every command starts with its opcode and its colour (RGBA, red in the low byte); floats are
// stored as their bits, so the page reads the same words as a Float32Array:
//   polygon: op, colour, n, then n points as x y
//   line:    op, colour, width, x0 y0, x1 y1
//   circle:  op, colour, radius, cx cy
//   text:    op, colour, left top width height, pixel size, align, byte offset, byte length
//   sprite:  op, tint, atlas page, source left top width height (page pixels), then the
//            page-to-canvas transform a b c d e f (as the 2D context's setTransform); a
//            picture that lands unturned at its own size has 1 0 0 1 and whole e f
// Texts are UTF-8 in a byte buffer of their own. Nothing invisible is encoded: fully
// transparent entries, polygons of fewer than three points, circles without a radius, and
// anything wholly outside the canvas (the board reaches far beyond the camera's view). A
// polygon drops the points that lie closer than kFinestStep canvas pixels to the point kept
// before them: a shape a few pixels wide needs no 28-point outline, and the page's time goes
// on the points it traces.
//
// Sprites are drawn from atlas pages when an atlas is given (its tints baked in: the page
// sets only the alpha), else shape by shape. Pages whose pixels changed are handed over with
// the frame as uploads: page, page size, left, top, width, height, byte offset into
// uploadBytes(), which holds their pixels as straight RGBA rows.
class DrawCommands {
public:
  enum Opcode : std::uint32_t { kPolygon = 1, kLine = 2, kCircle = 3, kText = 4, kSprite = 5 };
  static constexpr float kFinestStep = 0.75f;
  static constexpr std::uint32_t kUploadWords = 7;

  // Null draws sprites as shapes. The atlas must outlive the commands' use of it.
  void usePictures(SpriteAtlas* atlas) { atlas_ = atlas; }
  void encode(const DrawList& list, Vec2 canvasSize);
  const std::vector<std::uint32_t>& uploads() const { return uploads_; }
  const std::vector<std::uint8_t>& uploadBytes() const { return uploadBytes_; }

  const std::vector<std::uint32_t>& words() const { return words_; }
  // Where each command starts in words().
  const std::vector<std::uint32_t>& commandStarts() const { return starts_; }
  const std::string& textBytes() const { return textBytes_; }
  std::uint32_t commandCount() const { return static_cast<std::uint32_t>(starts_.size()); }
  // The canvas pixels each command may touch, and each entry of the list its commands together
  // (empty for an entry with none).
  const std::vector<PixelClip>& commandBounds() const { return bounds_; }
  const std::vector<PixelClip>& entryBounds() const { return entryBounds_; }
  // Where each entry of the list starts in words(): its commands run up to the next one's.
  const std::vector<std::uint32_t>& entryStarts() const { return entryStarts_; }
  // For each entry of the list, 1 for a sprite drawn from its picture, else 0: a sprite first
  // drawn as shapes, while the atlas took in its picture, shows a little differently after.
  const std::vector<std::uint32_t>& entriesFromPictures() const { return fromPictures_; }

  static std::uint32_t packColor(Color color);

private:
  void encodeEntry(const DrawList& list, const DrawList::Entry& entry, Vec2 canvasSize);
  // Whether the sprite came from its picture (or needed none), not from its shapes.
  bool encodeSprite(const SpriteQuad& sprite, Vec2 canvasSize);
  void collectUploads();
  void pushFloat(float value);
  void pushPoint(Vec2 point);

  std::vector<std::uint32_t> words_;
  std::string textBytes_;
  std::vector<std::uint32_t> starts_;
  std::vector<PixelClip> bounds_;
  std::vector<PixelClip> entryBounds_;
  std::vector<std::uint32_t> entryStarts_;
  std::vector<std::uint32_t> fromPictures_;
  SpriteShapes spriteShapes_;
  DrawList spriteScratch_;
  SpriteAtlas* atlas_ = nullptr;
  std::vector<std::uint32_t> uploads_;
  std::vector<std::uint8_t> uploadBytes_;
};

} // namespace mw
