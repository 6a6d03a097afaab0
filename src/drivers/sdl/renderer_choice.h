#pragma once

#include <string>
#include <string_view>

namespace mw {

// Which of SDL's renderers the window keeps, and the line the log gets about it.
struct RendererChoice {
  // SDL's own software renderer, which our span rasteriser draws into.
  bool software = false;
  std::string reason;
};

// Whether an OpenGL driver's GL_RENDERER names a rasteriser that runs on the processor
// (Mesa's llvmpipe, softpipe and swrast, and the like): through it SDL's accelerated renderer
// costs two to three times what our own software path does.
bool isSoftwareGl(std::string_view glRenderer);

// What to draw with, given the accelerated renderer SDL made (its name from
// SDL_GetRendererInfo, empty when none could be made), the GL_RENDERER behind it (empty when
// it is not an OpenGL one) and whether the player named a driver with SDL_RENDER_DRIVER,
// whose choice stands.
RendererChoice chooseRenderer(std::string_view sdlRenderer, std::string_view glRenderer,
                              bool driverNamedByPlayer);

} // namespace mw
