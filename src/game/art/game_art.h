#pragma once

#include "engine/sprite.h"
#include "engine/vector_drawing.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// The picture for every sprite the game registers, by its resource path; nothing for a path
// the game never shows.
std::optional<VectorDrawing> artFor(std::string_view spriteName);

// A sprite of that size carrying artFor(name); without a picture when there is none.
std::unique_ptr<Sprite> drawnSprite(std::string name, float width, float height);

} // namespace mw
