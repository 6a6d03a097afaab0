#pragma once

#include "engine/lent_part.h"

#include <string_view>

namespace mw {

class World;

// The player's choice of language in the settings, kept apart from their progress: 0 (never
// chosen) follows the device, n is the n-th of the shipped languages (strings/languages.h),
// whose order never changes.
inline constexpr std::string_view kLanguageChoiceKey = "Settings.Language";

// What a front end lends the game to hear that the player chose another language; the front
// end reads the choice from the store and shows the game in it from the next frame on.
class LanguageListener : public LentPart {
public:
  virtual void languageChosen() = 0;
};

void lendLanguageListener(World& world, LanguageListener* listener);
// Tells the front end, if it listens; a script's runner does not.
void tellLanguageChosen(World& world);

} // namespace mw
