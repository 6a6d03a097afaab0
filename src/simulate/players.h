#pragma once

#include "simulate/strategy.h"

#include <memory>

namespace mw {

// Builds nothing: how long the board holds out on its own.
std::unique_ptr<Strategy> makeIdlePlayer();
// Every 5 s of a wave, up to 8 times, a first-tier tower if the gold allows; after every
// fourth, a sweep of the board for merges.
std::unique_ptr<Strategy> makeSimplePlayer();
// The simple player's rhythm, and also: the attack bonus whenever a token is held, two
// generators a wave until wave 30, the energy sold, and from wave 8 a big tower a wave when
// the gold allows.
std::unique_ptr<Strategy> makeSensiblePlayer();
// Spends all its gold on first-tier towers and merges whatever it can after each one.
std::unique_ptr<Strategy> makeMergerPlayer();

} // namespace mw
