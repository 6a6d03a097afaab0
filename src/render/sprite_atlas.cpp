#include "render/sprite_atlas.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// Sizes are kept to this fraction of a pixel, so a turned sprite whose axes come out a bit
// different every frame still finds its picture.
constexpr float kSizeSteps = 64;
// A transparent pixel all round keeps filtering at the picture's edge from reaching its
// neighbours.
constexpr int kMargin = 1;

struct Box {
  float left = SpriteShapes::kNoCut;
  float top = SpriteShapes::kNoCut;
  float right = -SpriteShapes::kNoCut;
  float bottom = -SpriteShapes::kNoCut;

  void add(const Vec2 p, const float reach) {
    left = std::min(left, p.x - reach);
    top = std::min(top, p.y - reach);
    right = std::max(right, p.x + reach);
    bottom = std::max(bottom, p.y + reach);
  }
  bool empty() const { return !(right > left && bottom > top); }
};

Box boundsOf(const DrawList& list) {
  Box box;
  for (const DrawList::Entry& entry : list.entries()) {
    switch (entry.kind) {
    case DrawList::Kind::Polygon:
      for (const Vec2 p : list.polygon(entry).points) {
        box.add(p, 0);
      }
      break;
    case DrawList::Kind::Line: {
      const LineSegment& line = list.line(entry);
      // Square ends reach half the width past the end points, in any direction.
      const float reach = std::max(line.width, 1.0f) * 0.75f;
      box.add(line.from, reach);
      box.add(line.to, reach);
      break;
    }
    case DrawList::Kind::Circle: {
      const FilledCircle& circle = list.circle(entry);
      box.add(circle.center, circle.radius);
      break;
    }
    case DrawList::Kind::Text:
    case DrawList::Kind::Sprite:
      break;
    }
  }
  return box;
}

float length(const Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// Less than this across a sprite's whole axis and a picture still lands on whole pixels.
constexpr float kStraightWithin = 1.0f / kSizeSteps;

bool turned(const SpriteQuad& sprite) {
  return std::abs(sprite.xAxis.y) > kStraightWithin || std::abs(sprite.yAxis.x) > kStraightWithin;
}

std::uint32_t tintKey(const Color tint) {
  return std::uint32_t{tint.r} | std::uint32_t{tint.g} << 8 | std::uint32_t{tint.b} << 16;
}

} // namespace

PictureTransform pictureTransform(const SpriteQuad& sprite, const AtlasPicture& picture) {
  // A page pixel (u, v) is the square's point ((u - ox) / w, -(v - oy) / h).
  const float w = picture.squareSize.x;
  const float h = picture.squareSize.y;
  PictureTransform t;
  t.a = sprite.xAxis.x / w;
  t.b = sprite.xAxis.y / w;
  t.c = -sprite.yAxis.x / h;
  t.d = -sprite.yAxis.y / h;
  t.e = sprite.origin.x - t.a * picture.squareOrigin.x - t.c * picture.squareOrigin.y;
  t.f = sprite.origin.y - t.b * picture.squareOrigin.x - t.d * picture.squareOrigin.y;
  return t;
}

PictureTransform onWholePixels(const PictureTransform& t, const AtlasPicture& picture) {
  // How far the picture's far corners may stray from a plain move: a fraction of a pixel.
  constexpr float kStray = 0.125f;
  const auto width = static_cast<float>(picture.width);
  const auto height = static_cast<float>(picture.height);
  const bool plainMove = std::abs(t.a - 1) * width <= kStray && std::abs(t.b) * width <= kStray &&
                         std::abs(t.c) * height <= kStray && std::abs(t.d - 1) * height <= kStray;
  if (!plainMove) {
    return t;
  }
  // Where the picture's top left lands, rounded; the move is then taken from that corner.
  const Vec2 corner = t.apply({static_cast<float>(picture.left), static_cast<float>(picture.top)});
  PictureTransform moved;
  moved.e = std::round(corner.x) - static_cast<float>(picture.left);
  moved.f = std::round(corner.y) - static_cast<float>(picture.top);
  return moved;
}

float pictureRight(const SpriteQuad& sprite, const AtlasPicture& picture) {
  const auto right = static_cast<float>(picture.left + picture.width);
  const float cut = picture.squareOrigin.x + sprite.fillRight * picture.squareSize.x;
  return std::max(static_cast<float>(picture.left), std::min(right, cut));
}

SpriteAtlas::SpriteAtlas(const Options& options) : options_(options) {}

void SpriteAtlas::beginFrame() {
  ++frame_;
  newPixelsThisFrame_ = 0;
  if (roomRanOut_) {
    // Pages hold a mix of pictures every frame still draws and pictures no frame will draw
    // again: packing afresh the ones this frame asks for frees the rest.
    for (Page& page : pages_) {
      page.shelves.clear();
      page.shelvesEnd = 0;
    }
    pictures_.clear();
    roomRanOut_ = false;
  }
}

void SpriteAtlas::clear() {
  pages_.clear();
  pictures_.clear();
}

const std::uint32_t* SpriteAtlas::Page::dirtyRow(const std::size_t part, const int y) const {
  const PixelClip& clip = dirty[part];
  if (part < dirtyPixels.size()) {
    return dirtyPixels[part].data() + static_cast<std::size_t>(y - clip.top) *
                                          static_cast<std::size_t>(clip.right - clip.left);
  }
  return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
         static_cast<std::size_t>(clip.left);
}

std::size_t SpriteAtlas::bytes() const {
  std::size_t total = 0;
  for (const Page& page : pages_) {
    const auto side = static_cast<std::size_t>(page.size);
    total += side * side * sizeof(std::uint32_t);
  }
  return total;
}

std::size_t SpriteAtlas::byteCap() const {
  const auto side = static_cast<std::size_t>(options_.pageSize);
  return options_.maxPages * side * side * sizeof(std::uint32_t);
}

void SpriteAtlas::markClean(const std::size_t page) {
  Page& p = pages_[page];
  p.dirty.clear();
  p.dirtyPixels.clear();
}

const AtlasPicture* SpriteAtlas::picture(const SpriteQuad& sprite) {
  if (sprite.drawing == nullptr) {
    return nullptr;
  }
  const float width = length(sprite.xAxis);
  const float height = length(sprite.yAxis);
  const float largest = static_cast<float>(options_.pageSize) * 4;
  if (!(width > 0 && height > 0 && width < largest && height < largest)) {
    return nullptr;
  }
  const bool coarse = options_.turnedSizeSteps > 0 && turned(sprite);
  const float sizeSteps = coarse ? static_cast<float>(options_.turnedSizeSteps) : kSizeSteps;
  // Always counted in the finest steps, so that the keys of either kind never mix up sizes.
  const auto inSteps = [sizeSteps](const float length) {
    return static_cast<std::int32_t>(
        std::lround(std::round(length * sizeSteps) / sizeSteps * kSizeSteps));
  };
  const auto onLadder = [coarse, perOctave = options_.turnedSizesPerOctave](const float length) {
    if (!coarse || perOctave <= 0) {
      return length;
    }
    const auto rungs = static_cast<float>(perOctave);
    return std::exp2(std::round(std::log2(length) * rungs) / rungs);
  };
  const std::int32_t stepsAcross = inSteps(onLadder(width));
  const std::int32_t stepsDown = inSteps(onLadder(height));
  // Where the square's origin falls inside a pixel, as the picture is shown: drawn at that
  // phase, a picture that is only moved lands on whole pixels and is copied as drawn.
  const std::int32_t steps = std::max(1, options_.phaseSteps);
  const auto phaseStep = [steps, coarse](const float at) {
    const float inPixel = at - std::floor(at);
    return coarse ? 0
                  : static_cast<std::int32_t>(std::lround(inPixel * static_cast<float>(steps))) %
                        steps;
  };
  const std::int32_t phaseX = phaseStep(sprite.xAxis.x >= 0 ? sprite.origin.x : -sprite.origin.x);
  const std::int32_t phaseY = phaseStep(sprite.yAxis.y <= 0 ? sprite.origin.y : -sprite.origin.y);
  const Key key{sprite.drawing, stepsAcross, stepsDown, phaseX * steps + phaseY,
                options_.bakeTint ? tintKey(sprite.tint) : 0u};
  if (const auto found = pictures_.find(key); found != pictures_.end()) {
    if (found->second.width > 0) {
      pages_[static_cast<std::size_t>(found->second.page)].lastUsedFrame = frame_;
    }
    return &found->second;
  }

  // This frame has drawn its share: the rest wait, and cost nothing to ask about meanwhile.
  if (options_.newPixelsPerFrame > 0 && newPixelsThisFrame_ >= options_.newPixelsPerFrame) {
    return nullptr;
  }
  const Vec2 size{std::max(1, stepsAcross) / kSizeSteps, std::max(1, stepsDown) / kSizeSteps};
  const Color tint =
      options_.bakeTint ? Color{sprite.tint.r, sprite.tint.g, sprite.tint.b, 255} : Color{};
  const Vec2 phase{static_cast<float>(phaseX) / static_cast<float>(steps),
                   static_cast<float>(phaseY) / static_cast<float>(steps)};
  scratch_.clear();
  shapes_.add(*sprite.drawing, {phase, {size.x, 0}, {0, -size.y}}, tint, SpriteShapes::kNoCut,
              scratch_);
  const Box box = boundsOf(scratch_);
  AtlasPicture made;
  made.squareSize = size;
  if (box.empty()) {
    nothing_ = made;
    return &nothing_;
  }
  const float left = std::floor(box.left);
  const float top = std::floor(box.top);
  made.width = static_cast<int>(std::ceil(box.right) - left) + 2 * kMargin;
  made.height = static_cast<int>(std::ceil(box.bottom) - top) + 2 * kMargin;
  // A picture of more than half a page would crowd out every other; such sprites (the board's
  // ground) are few, drawn early and kept by the backends' still layers anyway.
  const int halfPage = options_.pageSize / 2;
  if (made.width > halfPage || made.height > halfPage) {
    return nullptr;
  }
  const auto pixels = static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height);
  if (!place(made.width, made.height, made.page, made.left, made.top)) {
    roomRanOut_ = true;
    return nullptr;
  }
  const Vec2 inPicture{kMargin - left + phase.x, kMargin - top + phase.y};
  made.squareOrigin = {static_cast<float>(made.left) + inPicture.x,
                       static_cast<float>(made.top) + inPicture.y};
  scratch_.clear();
  shapes_.add(*sprite.drawing, {inPicture, {size.x, 0}, {0, -size.y}}, tint, SpriteShapes::kNoCut,
              scratch_);
  draw(scratch_, made);
  ++made_;
  newPixelsThisFrame_ += pixels;
  return &pictures_.emplace(key, made).first->second;
}

void SpriteAtlas::draw(const DrawList& shapes, const AtlasPicture& picture) {
  Page& page = pages_[static_cast<std::size_t>(picture.page)];
  PixelBuffer slot;
  if (options_.keepPixels) {
    slot.pixels = page.pixels.data() +
                  static_cast<std::size_t>(picture.top) * static_cast<std::size_t>(page.size) +
                  static_cast<std::size_t>(picture.left);
    slot.pitchBytes = page.size * static_cast<int>(sizeof(std::uint32_t));
  } else {
    std::vector<std::uint32_t>& own = page.dirtyPixels.emplace_back(
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    slot.pixels = own.data();
    slot.pitchBytes = picture.width * static_cast<int>(sizeof(std::uint32_t));
  }
  slot.width = picture.width;
  slot.height = picture.height;
  slot.redShift = options_.redShift;
  slot.greenShift = options_.greenShift;
  slot.blueShift = options_.blueShift;
  slot.alphaShift = options_.alphaShift;
  // The rasteriser blends over what is there: a clear slot makes premultiplied pixels.
  for (int y = 0; y < slot.height; ++y) {
    std::fill(slot.row(y), slot.row(y) + slot.width, 0u);
  }
  rasteriser_.setTarget(slot);
  for (const DrawList::Entry& entry : shapes.entries()) {
    switch (entry.kind) {
    case DrawList::Kind::Polygon: {
      const FilledPolygon& polygon = shapes.polygon(entry);
      rasteriser_.fillPolygon(polygon.points, polygon.color);
      break;
    }
    case DrawList::Kind::Line:
      rasteriser_.drawLine(shapes.line(entry));
      break;
    case DrawList::Kind::Circle:
      rasteriser_.fillCircle(shapes.circle(entry));
      break;
    case DrawList::Kind::Text:
    case DrawList::Kind::Sprite:
      break;
    }
  }
  rasteriser_.setTarget({});
  page.dirty.push_back(
      {picture.left, picture.top, picture.left + picture.width, picture.top + picture.height});
  ++page.revision;
}

bool SpriteAtlas::placeOn(Page& page, const int width, const int height, int& left, int& top) {
  for (Page::Shelf& shelf : page.shelves) {
    // A shelf much taller than the picture would waste its height.
    const bool fits = height <= shelf.height && height * 4 >= shelf.height * 3 - 16;
    if (fits && shelf.used + width <= page.size) {
      left = shelf.used;
      top = shelf.top;
      shelf.used += width;
      page.lastUsedFrame = frame_;
      return true;
    }
  }
  if (page.shelvesEnd + height > page.size) {
    return false;
  }
  page.shelves.push_back({page.shelvesEnd, height, width});
  left = 0;
  top = page.shelvesEnd;
  page.shelvesEnd += height;
  page.lastUsedFrame = frame_;
  return true;
}

bool SpriteAtlas::place(const int width, const int height, int& page, int& left, int& top) {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (placeOn(pages_[i], width, height, left, top)) {
      page = static_cast<int>(i);
      return true;
    }
  }
  if (pages_.size() < options_.maxPages) {
    Page fresh;
    fresh.size = options_.pageSize;
    if (options_.keepPixels) {
      fresh.pixels.assign(
          static_cast<std::size_t>(fresh.size) * static_cast<std::size_t>(fresh.size), 0u);
    }
    pages_.push_back(std::move(fresh));
    page = static_cast<int>(pages_.size() - 1);
    return placeOn(pages_.back(), width, height, left, top);
  }
  std::size_t oldest = pages_.size();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i].lastUsedFrame < frame_ &&
        (oldest == pages_.size() || pages_[i].lastUsedFrame < pages_[oldest].lastUsedFrame)) {
      oldest = i;
    }
  }
  if (oldest == pages_.size()) {
    return false;
  }
  empty(oldest);
  page = static_cast<int>(oldest);
  return placeOn(pages_[oldest], width, height, left, top);
}

void SpriteAtlas::empty(const std::size_t page) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    const bool onPage = it->second.width > 0 && it->second.page == static_cast<int>(page);
    it = onPage ? pictures_.erase(it) : std::next(it);
  }
  pages_[page].shelves.clear();
  pages_[page].shelvesEnd = 0;
}

} // namespace mw
