/*
 * Decides whether the window draws with SDL's software renderer or an accelerated one, and words
 * the reason. There are two stages, which share no state: one looks at the video driver and the
 * device facts and may settle the matter early, the other judges the names of the renderer and of
 * the GL driver behind it. Both depend on their arguments alone.
 */
#include "drivers/sdl/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace mw {
namespace {

// The lambda takes an unsigned char because tolower is undefined for the negative values a plain
// char can hold.
std::string lowered(const std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](const unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

} // namespace

bool isSoftwareGl(const std::string_view glRenderer) {
  // Mesa's three, the classic swrast's own name, and what Windows and macOS answer when they
  // fall back to drawing on the processor.
  constexpr std::array<std::string_view, 6> kSoftware = {"llvmpipe",    "softpipe",
                                                         "swrast",      "software rasterizer",
                                                         "gdi generic", "apple software renderer"};
  // The table is in lower case, so the name must be too. A substring is enough: "llvmpipe (256
  // bits)" matches "llvmpipe". An empty name matches nothing.
  const std::string name = lowered(glRenderer);
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](const std::string_view software) {
    return name.find(software) != std::string::npos;
  });
}

RendererChoice chooseRenderer(const std::string_view sdlRenderer, const std::string_view glRenderer,
                              const bool driverNamedByPlayer) {
  const std::string sdl(sdlRenderer);
  const std::string gl(glRenderer);
  const std::string drawing = gl.empty() ? sdl : sdl + " on " + gl;
  if (sdlRenderer.empty()) {
    return {true, "SDL's software renderer, as no accelerated one could be made"};
  }
  // Tested before the player's choice, so a driver named "software" still answers true.
  if (sdlRenderer == "software") {
    return {true, "SDL's software renderer" +
                      std::string(driverNamedByPlayer ? ", as SDL_RENDER_DRIVER asks" : "")};
  }
  // Must precede the rasteriser test, which would overrule the player: "opengl" on "llvmpipe"
  // stays accelerated here, but not when no driver was named.
  if (driverNamedByPlayer) {
    return {false, drawing + ", as SDL_RENDER_DRIVER asks"};
  }
  if (isSoftwareGl(glRenderer)) {
    return {true, "SDL's software renderer, as the accelerated one (" + drawing +
                      ") rasterises on the processor, at two to three times the cost"};
  }
  return {false, drawing};
}

std::optional<RendererChoice> chooseBeforeTrying(const std::string_view videoDriver,
                                                 const GraphicsDevices& devices,
                                                 const bool driverNamedByPlayer) {
  constexpr std::array<std::string_view, 3> kThroughDeviceFiles = {"x11", "wayland", "KMSDRM"};
  // Names are compared exactly, case included; other video drivers get no early answer, whatever
  // `devices` says.
  if (driverNamedByPlayer || std::find(kThroughDeviceFiles.begin(), kThroughDeviceFiles.end(),
                                       videoDriver) == kThroughDeviceFiles.end()) {
    return std::nullopt;
  }
  if (devices.softwareForced) {
    return RendererChoice{true, "SDL's software renderer, as LIBGL_ALWAYS_SOFTWARE leaves "
                                "OpenGL only the processor to rasterise on"};
  }
  if (!devices.deviceFiles) {
    return RendererChoice{true, "SDL's software renderer, as there is no graphics device "
                                "(nothing in /dev/dri) and OpenGL would rasterise on the "
                                "processor"};
  }
  return std::nullopt;
}

} // namespace mw
