/*
 * Forwards a script's requests to a headless platform, which it does not own and which must
 * outlive it.
 */
#pragma once

#include "frontend/headless/headless_platform.h"
#include "script/script_host.h"

namespace mw {

// The headless runner's platform as a host.
class HeadlessScriptHost final : public ScriptHost {
public:
  explicit HeadlessScriptHost(HeadlessPlatform& platform) : platform_(platform) {}

  World& world() override { return platform_.world(); }
  std::vector<std::string> drainAdCalls() override { return platform_.ads().drainCalls(); }
  void completeAdLoads() override { platform_.ads().completeLoads(); }
  std::vector<std::string> drainOpenedLinks() override { return platform_.links().drainOpened(); }
  std::vector<std::string> drainPurchases() override {
    return platform_.purchases().drainRequested();
  }
  // Reports true in every case, as the dummy service is simply told to refuse; the front end's
  // host passes on its service's own answer instead.
  bool refuseNextPurchase() override {
    platform_.purchases().refuseNext();
    return true;
  }

private:
  HeadlessPlatform& platform_;
};

} // namespace mw
