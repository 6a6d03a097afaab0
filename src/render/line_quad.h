#pragma once

#include "engine/vector_math.h"
#include "render/draw_list.h"

#include <array>
#include <optional>

namespace mw {

// Lines never get thinner than a pixel, so that a hairline stays visible.
inline constexpr float kThinnestLine = 1.0f;

// The corners of a line drawn as a quad of its width with square ends, in order around it.
// Nothing for a line without length.
std::optional<std::array<Vec2, 4>> lineQuad(const LineSegment& line);

} // namespace mw
