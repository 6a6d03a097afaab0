#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/sprite.h"

#include <cstdint>
#include <vector>

namespace mw {

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";
  void reflect(Reflection& r) override;

  AssetRef<Sprite> sprite;
  // Drawn over renderers with a lower order.
  std::int32_t sortingOrder = 0;
  // World units covered by the sprite at scale 1.
  Vec2 size{1, 1};
  // Multiplies the sprite's colours.
  Color color;
};

// A straight line between two world points.
class LineRenderer final : public ComponentOf<LineRenderer> {
public:
  static constexpr std::string_view kTypeName = "LineRenderer";
  void reflect(Reflection& r) override;

  void setPosition(const int index, const Vec3 point) {
    if (index == 0) {
      start = point;
    } else if (index == 1) {
      end = point;
    }
  }

  Vec3 start;
  Vec3 end;
  float width = 0.05f;
  Color color;
  // Sorted with the sprite renderers.
  std::int32_t sortingOrder = 0;
};

// Makes an object tappable: a rectangle of world units around its position, scaled with it.
class TapArea final : public ComponentOf<TapArea> {
public:
  static constexpr std::string_view kTypeName = "TapArea";
  void reflect(Reflection& r) override;

  bool contains(Vec3 worldPoint) const;

  Vec2 size{1, 1};
};

} // namespace mw
