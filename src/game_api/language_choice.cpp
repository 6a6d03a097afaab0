/*
 * Passes word of a new language choice to the listener lent under one name; with none lent,
 * telling does nothing.
 */
#include "game_api/language_choice.h"

#include "engine/world.h"

namespace mw {
namespace {

constexpr std::string_view kListenerName = "language";

} // namespace

void lendLanguageListener(World& world, LanguageListener* const listener) {
  world.lend(kListenerName, listener);
}

void tellLanguageChosen(World& world) {
  if (auto* const listener = dynamic_cast<LanguageListener*>(world.lent(kListenerName))) {
    listener->languageChosen();
  }
}

} // namespace mw
