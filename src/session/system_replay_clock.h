#pragma once

#include "session/player_replays.h"

namespace mw {

// The device's own clock and time zone.
ReplayClock systemReplayClock();

} // namespace mw
