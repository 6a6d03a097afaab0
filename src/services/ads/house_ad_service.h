#pragma once

#include "cards/overlay_cards.h"
#include "engine/ad_service.h"
#include "render/canvas_layout.h"
#include "render/draw_list.h"
#include "services/ads/ad_placements.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mw {

// The ad service of builds without an ad network: every placement shows our own "Mergewave"
// card with a tip about the game. Loads complete after a short wait in real time, all of those
// under way at once, as the script runner's `ads complete` does, so a recorded session can say
// where it happened. A shown ad stays ready: the card is ours, there is nothing to fetch again.
class HouseAdService final : public AdService {
public:
  static constexpr double kDefaultLoadSeconds = 1.5;

  explicit HouseAdService(OverlayCards& cards, double loadSeconds = kDefaultLoadSeconds);

  void initialise(std::function<void()> onComplete) override;
  AdHandle create(AdFormat format, const std::string& unitId) override;
  void load(AdHandle placement) override;
  bool isLoaded(AdHandle placement) const override;
  // Interstitial and rewarded placements that are ready open a card; anything else does
  // nothing, as an ad that never arrived shows nothing.
  void show(AdHandle placement) override;
  std::string describe(AdHandle placement) const override;

  // Real time passes. Once the oldest load under way has waited the load time, every load
  // under way completes; true when that happened in this call.
  bool advance(double seconds);
  bool loadsUnderWay() const;

  bool hasBanner() const;
  // A thin strip across the top of the window.
  static WindowRect bannerRect(Vec2 windowSize, float pixelsPerPoint);
  void drawBanner(Vec2 windowSize, float pixelsPerPoint, DrawList& out) const;

private:
  using Placement = AdPlacementState;

  OverlayCards& cards_;
  double loadSeconds_;
  double waited_ = 0;
  AdPlacements placements_;
  std::size_t nextTip_ = 0;
};

} // namespace mw
