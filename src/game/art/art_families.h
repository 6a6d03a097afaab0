#pragma once

#include "engine/vector_drawing.h"

#include <optional>
#include <string_view>

// Each family answers for its own names and returns nothing for the rest.
namespace mw::art {

std::optional<VectorDrawing> boardArt(std::string_view name);
std::optional<VectorDrawing> towerArt(std::string_view name);
std::optional<VectorDrawing> enemyArt(std::string_view name);
std::optional<VectorDrawing> interfaceArt(std::string_view name);
std::optional<VectorDrawing> effectsArt(std::string_view name);

} // namespace mw::art
