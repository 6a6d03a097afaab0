/*
 * Loads the stored settings when started and applies them to the same world.
 */
#include "game/menu/stored_settings.h"

#include "engine/world.h"
#include "game/menu/player_settings.h"

namespace mw {

void StoredSettings::start() {
  PlayerSettings::load(world().store()).apply(world());
}

} // namespace mw
