#pragma once

#include "engine/vector_math.h"

#include <cstdint>
#include <vector>

namespace mw {

// Triangles that exactly cover a simple polygon, as index triples into `outline`, by ear
// clipping. Either winding works. Repeated points, a closing point equal to the first, points
// on a straight edge and outlines that touch themselves at a vertex (a ring cut open by a
// zero-width bridge) are fine. An outline with no area gives no triangles.
std::vector<std::uint32_t> triangulatePolygon(const std::vector<Vec2>& outline);

} // namespace mw
