#pragma once

#include "render/sprite_atlas.h"

#include <cstddef>

namespace mw {

// The page's sprite atlas: pictures on the page's canvases, their tints drawn in, a few new
// ones a frame. Turned ones are kept to half a pixel and on a ladder of sizes, else enemies
// walking the road's bends and turrets turning in depth want new ones every frame; the module
// keeps no pixels of its own, only each new picture until the page has taken it, so the
// canvases are the atlas's only copy and its whole byte budget.
inline constexpr SpriteAtlas::Options kPageAtlasOptions{.pageSize = 1024,
                                                        .maxPages = 4,
                                                        .bakeTint = true,
                                                        .phaseSteps = 4,
                                                        .newPixelsPerFrame = 100000,
                                                        .turnedSizeSteps = 2,
                                                        .turnedSizesPerOctave = 16,
                                                        .keepPixels = false};

} // namespace mw
