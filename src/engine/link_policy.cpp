/*
 * Accepts a link by its exact, case-sensitive scheme prefix and then scans each byte for blanks
 * and controls.
 */
#include "engine/link_policy.h"

namespace mw {
namespace {

constexpr std::string_view kMailScheme = "mailto:";
constexpr std::string_view kWebScheme = "https://";

bool startsWith(const std::string_view text, const std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

} // namespace

bool isOpenableLink(const std::string_view url) {
  const std::size_t scheme = startsWith(url, kMailScheme)  ? kMailScheme.size()
                             : startsWith(url, kWebScheme) ? kWebScheme.size()
                                                           : 0;
  if (scheme == 0 || url.size() == scheme) {
    return false;
  }
  for (std::size_t i = 0; i < url.size(); ++i) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the 0x20 test
    // below.
    const auto c = static_cast<unsigned char>(url[i]);
    // C0 controls, the space, DEL, and C1 controls (U+0080..U+009F, UTF-8 C2 80..C2 9F).
    const bool c1 = c == 0xC2 && i + 1 < url.size() &&
                    static_cast<unsigned char>(url[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(url[i + 1]) <= 0x9F;
    if (c <= 0x20 || c == 0x7F || c1) {
      return false;
    }
  }
  return true;
}

} // namespace mw
