#pragma once

namespace mw {

struct Screen {
  int width = 1920;
  int height = 1080;

  float aspect() const {
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  }
};

} // namespace mw
