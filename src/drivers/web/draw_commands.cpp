/*
 * Flattens a draw list into 32-bit words and gathers the atlas pixels that changed. encode()
 * clears the last frame's output, walks the entries in order, sends sprites to encodeSprite() and
 * the rest to encodeEntry(), and ends with collectUploads(). A sprite without an atlas picture
 * comes back through encodeEntry() as plain shapes. A skipped shape writes nothing, so starts_ and
 * bounds_ grow together, one element per command, whereas entryStarts_, entryBounds_ and
 * fromPictures_ get one per entry even when it is invisible.
 */
#include "drivers/web/draw_commands.h"

#include "render/entry_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mw {
namespace {

// Gives the align word of a text command: 0 left, 1 centre, 2 right. Centre leaves the switch, so
// a value outside the enum is encoded as centred too.
std::uint32_t alignCode(const TextAlign align) {
  switch (align) {
  case TextAlign::Left:
    return 0;
  case TextAlign::Center:
    break;
  case TextAlign::Right:
    return 2;
  }
  return 1;
}

// Whether a box (left, top, right, bottom) misses the canvas entirely.
bool outside(const float left, const float top, const float right, const float bottom,
             const Vec2 canvas) {
  // The comparisons are strict, so a box that just touches an edge is still drawn: on a canvas 100
  // wide, left 100 stays and left 100.5 goes.
  return right < 0 || bottom < 0 || left > canvas.x || top > canvas.y;
}

// Needs at least one point, which is why encodeEntry() tests the size first. It tests the
// surrounding box only, so a polygon whose box overlaps a corner of the canvas is encoded even if
// its outline misses it.
bool polygonOutside(const std::vector<Vec2>& points, const Vec2 canvas) {
  float left = points[0].x;
  float right = points[0].x;
  float top = points[0].y;
  float bottom = points[0].y;
  for (const Vec2 p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return outside(left, top, right, bottom, canvas);
}

// An empty clip must stay out of the min and max, or its edges would stretch the result. encode()
// relies on this when it starts an entry's reach from an empty clip.
PixelClip united(const PixelClip& a, const PixelClip& b) {
  if (a.empty()) {
    return b;
  }
  if (b.empty()) {
    return a;
  }
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

} // namespace

// Each channel is widened before its shift, as an alpha of 255 moved up 24 bits would not fit a
// signed int. Red 1, green 2, blue 3, alpha 4 gives 0x04030201.
std::uint32_t DrawCommands::packColor(const Color color) {
  return static_cast<std::uint32_t>(color.r) | static_cast<std::uint32_t>(color.g) << 8 |
         static_cast<std::uint32_t>(color.b) << 16 | static_cast<std::uint32_t>(color.a) << 24;
}

void DrawCommands::pushFloat(const float value) {
  std::uint32_t bits = 0;
  // Copies the bit pattern, where a cast would convert the number: 1.0f goes in as 0x3f800000, not
  // as 1.
  std::memcpy(&bits, &value, sizeof bits);
  words_.push_back(bits);
}

void DrawCommands::pushPoint(const Vec2 point) {
  pushFloat(point.x);
  pushFloat(point.y);
}

void DrawCommands::encode(const DrawList& list, const Vec2 canvasSize) {
  words_.clear();
  textBytes_.clear();
  starts_.clear();
  bounds_.clear();
  entryBounds_.clear();
  entryStarts_.clear();
  fromPictures_.clear();
  // Has to come before the loop, in which encodeSprite() asks the atlas for pictures; the uploads
  // are collected after it, when the last picture has been asked for.
  if (atlas_ != nullptr) {
    atlas_->beginFrame();
  }
  for (const DrawList::Entry& entry : list.entries()) {
    // One entry can yield several commands. If a sprite adds three shapes when bounds_ holds 10,
    // the loop below unites elements 10 to 12.
    const std::size_t first = bounds_.size();
    // Noted before anything is encoded, so an entry that writes nothing shares its start with the
    // next one and its range is empty.
    entryStarts_.push_back(static_cast<std::uint32_t>(words_.size()));
    if (entry.kind == DrawList::Kind::Sprite) {
      fromPictures_.push_back(encodeSprite(list.sprite(entry), canvasSize) ? 1 : 0);
    } else {
      encodeEntry(list, entry, canvasSize);
      fromPictures_.push_back(0);
    }
    PixelClip reach;
    for (std::size_t i = first; i < bounds_.size(); ++i) {
      reach = united(reach, bounds_[i]);
    }
    entryBounds_.push_back(reach);
  }
  collectUploads();
}

bool DrawCommands::encodeSprite(const SpriteQuad& sprite, const Vec2 canvasSize) {
  const AtlasPicture* const picture = atlas_ != nullptr ? atlas_->picture(sprite) : nullptr;
  if (picture == nullptr) {
    spriteScratch_.clear();
    spriteShapes_.add(sprite, spriteScratch_);
    // The shapes' entries refer into spriteScratch_, so that list goes along with them, not the
    // frame's. Each shape is culled on its own and becomes a command of its own.
    for (const DrawList::Entry& shape : spriteScratch_.entries()) {
      encodeEntry(spriteScratch_, shape, canvasSize);
    }
    return false;
  }
  const PictureTransform t = onWholePixels(pictureTransform(sprite, *picture), *picture);
  const auto left = static_cast<float>(picture->left);
  const auto top = static_cast<float>(picture->top);
  const float right = pictureRight(sprite, *picture);
  const auto bottom = static_cast<float>(picture->top + picture->height);
  // The right edge depends on the sprite as well as the picture, so it is tested apart from the
  // width; the negated test also drops a NaN.
  if (picture->width == 0 || sprite.tint.a == 0 || !(right > left)) {
    return true;
  }
  // The transform may turn the picture, so all four corners are needed to find its extent; two
  // opposite ones would not do.
  const Vec2 corners[4] = {t.apply({left, top}), t.apply({right, top}), t.apply({right, bottom}),
                           t.apply({left, bottom})};
  if (polygonOutside({corners[0], corners[1], corners[2], corners[3]}, canvasSize)) {
    return true;
  }
  starts_.push_back(static_cast<std::uint32_t>(words_.size()));
  bounds_.push_back(pixelsAround(corners));
  words_.push_back(kSprite);
  words_.push_back(packColor(sprite.tint));
  words_.push_back(static_cast<std::uint32_t>(picture->page));
  pushPoint({left, top});
  pushPoint({right - left, bottom - top});
  for (const float v : {t.a, t.b, t.c, t.d, t.e, t.f}) {
    pushFloat(v);
  }
  return true;
}

void DrawCommands::collectUploads() {
  // Cleared ahead of the null check, so that no uploads linger once the atlas has been taken away.
  uploads_.clear();
  uploadBytes_.clear();
  if (atlas_ == nullptr) {
    return;
  }
  const SpriteAtlas::Options& o = atlas_->options();
  for (std::size_t i = 0; i < atlas_->pages().size(); ++i) {
    const SpriteAtlas::Page& page = atlas_->pages()[i];
    for (std::size_t k = 0; k < page.dirty.size(); ++k) {
      const PixelClip& part = page.dirty[k];
      // These are the kUploadWords words of one upload. The last is the byte offset, read before
      // the buffer grows: after a first part of 2 by 3 pixels, which takes 24 bytes, the next
      // part's offset is 24.
      uploads_.insert(uploads_.end(),
                      {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(page.size),
                       static_cast<std::uint32_t>(part.left), static_cast<std::uint32_t>(part.top),
                       static_cast<std::uint32_t>(part.right - part.left),
                       static_cast<std::uint32_t>(part.bottom - part.top),
                       static_cast<std::uint32_t>(uploadBytes_.size())});
      const std::size_t at = uploadBytes_.size();
      uploadBytes_.resize(at + static_cast<std::size_t>(part.right - part.left) *
                                   static_cast<std::size_t>(part.bottom - part.top) * 4);
      // Taken after the resize, which may move the buffer. It runs on from row to row, so the rows
      // are packed without gaps.
      std::uint8_t* out = uploadBytes_.data() + at;
      for (int y = part.top; y < part.bottom; ++y) {
        // The row is asked for by its y on the page, but row[0] is the part's own left pixel, so x
        // counts from 0.
        const std::uint32_t* row = page.dirtyRow(k, y);
        for (int x = 0; x < part.right - part.left; ++x, out += 4) {
          const std::uint32_t p = row[x];
          const std::uint32_t a = (p >> o.alphaShift) & 255u;
          // The page's canvas takes straight alpha and multiplies it again itself.
          const auto straight = [&](const int shift) {
            const std::uint32_t c = (p >> shift) & 255u;
            // Divides the alpha back out, rounding to the nearest: colour 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 would divide by zero, and the cap holds a colour
            // above its alpha to a byte.
            return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
          };
          out[0] = straight(o.redShift);
          out[1] = straight(o.greenShift);
          out[2] = straight(o.blueShift);
          out[3] = static_cast<std::uint8_t>(a);
        }
      }
    }
    // Covers the whole page, so it waits until every dirty part of it has been copied.
    atlas_->markClean(i);
  }
}

// Each case either returns before its first word or writes a whole command and sets its reach. A
// return after a push would leave words that no element of starts_ points at.
void DrawCommands::encodeEntry(const DrawList& list, const DrawList::Entry& entry,
                               const Vec2 canvasSize) {
  {
    const auto start = static_cast<std::uint32_t>(words_.size());
    PixelClip reach;
    switch (entry.kind) {
    case DrawList::Kind::Polygon: {
      const FilledPolygon& polygon = list.polygon(entry);
      if (polygon.color.a == 0 || polygon.points.size() < 3 ||
          polygonOutside(polygon.points, canvasSize)) {
        return;
      }
      words_.push_back(kPolygon);
      words_.push_back(packColor(polygon.color));
      // The count is known only after thinning, so a 0 holds its place. It is remembered as an
      // index because push_back may move the words.
      const std::size_t countAt = words_.size();
      words_.push_back(0);
      std::uint32_t kept = 0;
      // Starting from the final point thins the closing edge too. Distances run from the last kept
      // point, so small steps add up: of points 0.3 apart in a row, the third, at 0.9, is kept.
      Vec2 last = polygon.points.back();
      for (const Vec2 p : polygon.points) {
        const float dx = p.x - last.x;
        const float dy = p.y - last.y;
        if (dx * dx + dy * dy >= kFinestStep * kFinestStep) {
          pushPoint(p);
          last = p;
          ++kept;
        }
      }
      // The resize cuts back to just after the count word, so the thinned points are gone before
      // the full outline goes in.
      if (kept < 3) {
        // Smaller than a pixel or two: the outline as it came.
        words_.resize(countAt + 1);
        for (const Vec2 p : polygon.points) {
          pushPoint(p);
        }
        kept = static_cast<std::uint32_t>(polygon.points.size());
      }
      words_[countAt] = kept;
      // Spans the dropped points as well, so it is never smaller than the thinned outline.
      reach = pixelsAround(polygon.points);
      break;
    }
    case DrawList::Kind::Line: {
      const LineSegment& line = list.line(entry);
      const float width = std::max(line.width, 1.0f);
      if (line.color.a == 0 || outside(std::min(line.from.x, line.to.x) - width,
                                       std::min(line.from.y, line.to.y) - width,
                                       std::max(line.from.x, line.to.x) + width,
                                       std::max(line.from.y, line.to.y) + width, canvasSize)) {
        return;
      }
      words_.push_back(kLine);
      words_.push_back(packColor(line.color));
      pushFloat(line.width);
      pushPoint(line.from);
      pushPoint(line.to);
      reach = pixelsAround(
          std::min(line.from.x, line.to.x) - width, std::min(line.from.y, line.to.y) - width,
          std::max(line.from.x, line.to.x) + width, std::max(line.from.y, line.to.y) + width);
      break;
    }
    case DrawList::Kind::Circle: {
      const FilledCircle& circle = list.circle(entry);
      const Vec2 c = circle.center;
      const float r = circle.radius;
      if (circle.color.a == 0 || !(r > 0) ||
          outside(c.x - r, c.y - r, c.x + r, c.y + r, canvasSize)) {
        return;
      }
      words_.push_back(kCircle);
      words_.push_back(packColor(circle.color));
      pushFloat(circle.radius);
      pushPoint(circle.center);
      reach = pixelsAround(c.x - r, c.y - r, c.x + r, c.y + r);
      break;
    }
    case DrawList::Kind::Text: {
      const TextRun& text = list.text(entry);
      const Vec2 at = text.topLeft;
      // A text wider than its box is shrunk into it, so a box bounds it across (without a
      // width nothing does); down, it is centred on the box and may reach past it by half its
      // height, a line's a little over its pixel size.
      const auto lines =
          static_cast<float>(std::count(text.text.begin(), text.text.end(), '\n') + 1);
      // At pixel size 20, one line gives 20 * 1.6 = 32 and three lines give 20 * 2.8 = 56.
      const float spill = text.pixelSize * (0.6f * lines + 1);
      const bool across = text.size.x > 0;
      // The page centres a text on a box of negative height as well, on the same middle as the
      // box turned the right way up.
      const float top = std::min(at.y, at.y + text.size.y) - spill;
      const float bottom = std::max(at.y, at.y + text.size.y) + spill;
      // Without a width the horizontal extent is unknown, so the second test passes 0 for both
      // sides and only the height can rule the text out.
      if (text.color.a == 0 || text.text.empty() ||
          (across && outside(at.x, top, at.x + text.size.x, bottom, canvasSize)) ||
          (!across && outside(0, top, 0, bottom, canvasSize))) {
        return;
      }
      words_.push_back(kText);
      words_.push_back(packColor(text.color));
      pushPoint(text.topLeft);
      pushPoint(text.size);
      pushFloat(text.pixelSize);
      words_.push_back(alignCode(text.align));
      // Offset and length are words 8 and 9 of the command, and StillLayer::plan() reads them
      // there: a word added before them must move both. The offset is taken before the text is
      // appended.
      words_.push_back(static_cast<std::uint32_t>(textBytes_.size()));
      words_.push_back(static_cast<std::uint32_t>(text.text.size()));
      textBytes_ += text.text;
      // The page sets letters a quarter of their size past their box at most.
      const float overhang = text.pixelSize / 4 + 1;
      reach = across ? pixelsAround(at.x - overhang, top, at.x + text.size.x + overhang, bottom)
                     : pixelsAround(-kFarOffPixels, top, kFarOffPixels, bottom);
      break;
    }
    // encode() sends sprites to encodeSprite() instead, so one that turned up among a sprite's own
    // shapes would be dropped here.
    case DrawList::Kind::Sprite:
      return;
    }
    starts_.push_back(start);
    bounds_.push_back(reach);
  }
}

} // namespace mw
