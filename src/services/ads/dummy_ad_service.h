#pragma once

#include "engine/ad_service.h"
#include "services/ads/ad_placements.h"

#include <string>
#include <vector>

namespace mw {

// Stands in for the ad service: shows nothing, records every call the game makes, and
// completes loads only when told to, so tests decide when an ad becomes ready.
class DummyAdService final : public AdService {
public:
  void initialise(std::function<void()> onComplete) override;
  AdHandle create(AdFormat format, const std::string& unitId) override;
  void load(AdHandle placement) override;
  bool isLoaded(AdHandle placement) const override;
  void show(AdHandle placement) override;
  std::string describe(AdHandle placement) const override;

  // Every load under way completes now.
  void completeLoads();
  // The calls recorded since the previous call of this.
  std::vector<std::string> drainCalls();

private:
  using Placement = AdPlacementState;

  AdPlacements placements_;
  std::vector<std::string> calls_;
};

} // namespace mw
