#pragma once

#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/world.h"

#include <string>
#include <string_view>
#include <vector>

namespace mw {

// What a line-at-a-time script session acts on: a running world, and the record of what the
// game asked of the outside world (ads, links, purchases) since the previous look. The
// headless runner's platform is one; a windowed driver whose world runs on real services is
// another, so that a script can drive the game a player sees.
class ScriptHost {
public:
  virtual ~ScriptHost() = default;

  virtual World& world() = 0;
  // The ad service's calls, as the headless runner's `ads` prints them.
  virtual std::vector<std::string> drainAdCalls() = 0;
  // Every ad load under way completes now.
  virtual void completeAdLoads() = 0;
  virtual std::vector<std::string> drainOpenedLinks() = 0;
  virtual std::vector<std::string> drainPurchases() = 0;
  // The next purchase the game asks for is refused instead of granted. False where the host's
  // purchases cannot be refused, which `purchases refuse-next` reports as an error.
  virtual bool refuseNextPurchase() { return false; }
  // A `call` line is about to run `operation` on `component` with `argument`: a replay hears
  // of it to tell a button's own operation from one no player could reach.
  virtual void beforeCall(const Component& /*component*/, std::string_view /*operation*/,
                          const Argument& /*argument*/) {}
};

} // namespace mw
