#pragma once

#include "strings/translator.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The language a person sees the game in: a hidden override first (MERGEWAVE_LANGUAGE on the
// desktop, ?lang= on the page; it may name the pseudo-language), then the choice kept in the
// settings (kLanguageChoiceKey), then the first of the device's languages that the game
// ships, then English.
Translator shownLanguage(std::string_view override, std::int32_t storedChoice,
                         std::span<const std::string> deviceLanguages);

} // namespace mw
