#pragma once

#include "game_api/interface_words.h"

namespace mw {

// The game's interface as a screen reader says it (see InterfaceWords).
InterfaceWords gameInterfaceWords();

} // namespace mw
