#pragma once

#include <string>
#include <string_view>

namespace mw {

// Why the video driver SDL started shows nothing to a person, or "" when it can. Without a
// display, or with one whose X server refuses us, SDL falls back to a driver without a screen,
// and the game would run unseen until killed. Such a driver named in `asked` (the
// SDL_VIDEODRIVER list, as tests and screenshots set it) is no problem.
std::string unseenVideoDriver(std::string_view started, std::string_view asked);

} // namespace mw
