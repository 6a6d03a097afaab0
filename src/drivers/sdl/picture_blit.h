#pragma once

#include "render/span_rasteriser.h"
#include "render/sprite_atlas.h"

#include <cstdint>

namespace mw {

// Draws one atlas picture into the clipped part of a pixel buffer of the atlas's own channel order:
// the page's premultiplied pixels, sampled between texels (bilinear), times the tint (each colour
// channel by the tint's colour and alpha, alpha by its alpha), laid over what the buffer holds.
// Page pixels right of `right` are cut away. A picture moved by whole pixels and not turned or
// scaled is copied texel for texel; moved by a fraction, its four-texel weights are the same
// for every pixel.
void blitPicture(const PixelBuffer& target, const PixelClip& clip, const SpriteAtlas::Page& page,
                 const AtlasPicture& picture, const PictureTransform& toWindow, float right,
                 Color tint);

} // namespace mw
