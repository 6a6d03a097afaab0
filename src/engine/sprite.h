#pragma once

#include "engine/asset.h"
#include "engine/vector_drawing.h"

#include <optional>

namespace mw {

// A picture resource with its native size in pixels. A sprite drawn in code also carries its
// picture as shapes; one without a drawing has a size but nothing to show.
class Sprite final : public Asset {
public:
  static constexpr std::string_view kAssetType = "Sprite";
  Sprite(std::string name, const float width, const float height)
      : Asset(std::move(name)), width_(width), height_(height) {}
  Sprite(std::string name, const float width, const float height, VectorDrawing drawing)
      : Asset(std::move(name)), width_(width), height_(height), drawing_(std::move(drawing)) {}
  std::string_view assetType() const override { return kAssetType; }

  float width() const { return width_; }
  float height() const { return height_; }
  const VectorDrawing* drawing() const { return drawing_ ? &*drawing_ : nullptr; }

private:
  float width_;
  float height_;
  std::optional<VectorDrawing> drawing_;
};

} // namespace mw
