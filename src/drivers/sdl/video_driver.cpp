/*
 * Decides whether SDL ended up on a driver without a screen that nobody asked for, and words the
 * message for the user. The driver's name is checked first against the screenless ones, then
 * against the comma-separated list that was asked for.
 */
#include "drivers/sdl/video_driver.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace mw {
namespace {

constexpr std::array<std::string_view, 2> kScreenless = {"offscreen", "dummy"};

// SDL compares driver names without regard to case.
bool sameName(const std::string_view a, const std::string_view b) {
  // The casts matter because tolower is undefined for negative values other than EOF, which a
  // plain char can hold.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const char x, const char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool listed(const std::string_view name, std::string_view list) {
  while (!list.empty()) {
    // For "x11,dummy" the comma is at 3, so "x11" is compared and four characters go; "dummy" then
    // has no comma, its size stands in for one, and the clamped removal below empties the list.
    const std::size_t comma = std::min(list.find(','), list.size());
    if (sameName(list.substr(0, comma), name)) {
      return true;
    }
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return false;
}

} // namespace

std::string unseenVideoDriver(const std::string_view started, const std::string_view asked) {
  const bool screenless =
      std::any_of(kScreenless.begin(), kScreenless.end(),
                  [&](const std::string_view s) { return sameName(s, started); });
  if (!screenless || listed(started, asked)) {
    return "";
  }
  return "there is no display to open the window on (SDL found none it may use and fell back to "
         "its \"" +
         std::string(started) +
         "\" driver): is DISPLAY or WAYLAND_DISPLAY set, and may this user draw there? "
         "SDL_VIDEODRIVER=" +
         std::string(started) + " runs without a screen on purpose";
}

} // namespace mw
