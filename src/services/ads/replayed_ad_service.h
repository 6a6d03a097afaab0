#pragma once

#include "engine/ad_service.h"

#include <deque>
#include <functional>
#include <string>

namespace mw {

// The ad service of a world that plays a replay: it answers what the recording says the real
// one answered, in the order it was asked.
class ReplayedAdService final : public AdService {
public:
  // What the recording says about ads, gathered before the match plays.
  void expectLoaded(const bool loaded) { loaded_.push_back(loaded); }
  void expectInitialised(const bool immediate) { initialisedAtOnce_.push_back(immediate); }
  // The recording reached an initialisation that completed between frames.
  void initialisedLater();

  void initialise(std::function<void()> onComplete) override;
  AdHandle create(AdFormat format, const std::string& unitId) override;
  void load(AdHandle) override {}
  bool isLoaded(AdHandle placement) const override;
  void show(AdHandle) override {}
  std::string describe(AdHandle placement) const override;

private:
  mutable std::deque<bool> loaded_;
  std::deque<bool> initialisedAtOnce_;
  std::deque<std::function<void()>> waiting_;
  int made_ = 0;
};

} // namespace mw
