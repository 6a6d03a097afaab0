#pragma once

#include <optional>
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

// What the system shows of a graphics device, for drivers that reach it through files.
struct GraphicsDevices {
  // A node under /dev/dri (card or render), or NVIDIA's own device.
  bool deviceFiles = false;
  // LIBGL_ALWAYS_SOFTWARE, Mesa's switch to its software rasterisers.
  bool softwareForced = false;
};

// The choice made before any accelerated renderer is tried, when it is plain that OpenGL
// could only rasterise on the processor: on X11, Wayland or KMS without a graphics device,
// or with Mesa told to draw in software. Trying would load the software driver and its
// compiler, some 50 MB that stay in the process after the renderer is dropped. Nothing when
// the player named a driver or a renderer must be tried to know.
std::optional<RendererChoice> chooseBeforeTrying(std::string_view videoDriver,
                                                 const GraphicsDevices& devices,
                                                 bool driverNamedByPlayer);

} // namespace mw
