#pragma once

#include "render/canvas_layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace mw {

class GameObject;
class World;

// Where an object shows on a canvas of that pixel size: an interface element's rect, or for
// an object in the world a rect of no size at its position through the main camera. `selector`
// is a script selector (`@Name`, `#Tag[i]`, `Class`, a path to an object). Nothing, with
// `error` set, for a selector that finds nothing or an object the canvas does not show.
std::optional<WindowRect> locateOnCanvas(World& world, std::string_view selector, Vec2 canvasSize,
                                         std::string& error);

// The interface element that takes the pointer at a canvas point, or null where the pointer
// reaches the board: the topmost active element with an image or a button, as the pointer
// router decides.
const GameObject* interfaceAt(const World& world, Vec2 canvasPoint, Vec2 canvasSize);

} // namespace mw
