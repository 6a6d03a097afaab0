#pragma once

#include <string_view>

namespace mw {

// Whether a link may leave the game for the system or the browser: a mail link ("mailto:") or a
// secure web page
// ("https://"), with something after the scheme and no blank or control character anywhere,
// so that nothing else (javascript:, data:, file:) ever leaves the game.
bool isOpenableLink(std::string_view url);

} // namespace mw
