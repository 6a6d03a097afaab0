#pragma once

namespace mw {

class World;

// An upgrade pack was just sold: the shop's achievements are kept, inside the caller's purchase
// transaction, and the menu's banner announces those newly earned.
void recordUpgradeBought(World& world);

} // namespace mw
