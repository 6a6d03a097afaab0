#pragma once

#include "platform/asset.h"

namespace mw {

// A picture resource with its native size in pixels.
class Sprite final : public Asset {
public:
  static constexpr std::string_view kAssetType = "Sprite";
  Sprite(std::string name, const float width, const float height)
      : Asset(std::move(name)), width_(width), height_(height) {}
  std::string_view assetType() const override { return kAssetType; }

  float width() const { return width_; }
  float height() const { return height_; }

private:
  float width_;
  float height_;
};

} // namespace mw
