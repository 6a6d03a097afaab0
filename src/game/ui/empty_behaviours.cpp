#include "game/ui/empty_behaviours.h"

namespace mw {

// Empty on purpose: the game gives these steps nothing to do. The engine has no pointer-enter
// step; the tap step stands in for the pointer steps.
void AudioManager::start() {}
void AudioManager::update() {}
void AudioManager::onTap() {}

void TowerPlace::start() {}
void TowerPlace::update() {}
void TowerPlace::onTap() {}

} // namespace mw
