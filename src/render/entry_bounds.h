#pragma once

#include "engine/vector_math.h"
#include "render/span_rasteriser.h"

#include <span>

namespace mw {

// Far enough off any screen, near enough to stay exact as an int.
inline constexpr float kFarOffPixels = 1e7f;

// The pixels a box reaches, with one more all round for anti-aliasing and filtering; edges past
// kFarOffPixels stop there. A box whose edges are out of order (or not numbers) reaches nothing:
// what makes one, a circle of negative radius, is drawn by no backend, and a box turned inside
// out by less than the extra pixel must not become a sliver that claims to be drawn.
PixelClip pixelsAround(float left, float top, float right, float bottom);

// The same for the box around the points that are numbers; nothing when none is.
PixelClip pixelsAround(std::span<const Vec2> points);

} // namespace mw
