#pragma once

#include "engine/lent_part.h"

namespace mw {

class World;

// What the game tells the device in a person's hands beyond pictures and sound, where a front
// end can pass it on (the page): a short vibration, and, once a back request has been dealt
// with, whether another would still close something, so that the page keeps the browser's
// back for the game only while it would. Lent only while a person plays: a script or a replay
// has none, so they never vibrate.
class DeviceFeedback : public LentPart {
public:
  virtual void vibrate(int milliseconds) = 0;
  virtual void backHandled(bool moreToClose) = 0;
};

// What the front end lent the world, or null.
DeviceFeedback* deviceFeedback(const World& world);
// Lends `feedback` to the game (null ends the loan); it must outlive the loan.
void lendDeviceFeedback(World& world, DeviceFeedback* feedback);

} // namespace mw
