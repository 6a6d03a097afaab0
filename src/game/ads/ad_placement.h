#pragma once

#include "engine/ad_service.h"
#include "engine/component.h"
#include "engine/reflection.h"

#include <string>

namespace mw {

// Starts the ad service, puts a banner at the top of the screen and gets a rewarded ad
// ready for the player to watch when they choose. Nothing in the game depends on the ads.
class AdPlacement final : public ComponentOf<AdPlacement> {
public:
  static constexpr std::string_view kTypeName = "AdPlacement";

  AdPlacement();
  void reflect(Reflection& r) override;
  void start() override;

  void UserChoseToWatchAd();

private:
  void RequestBanner();

  AdHandle bannerView;

public:
  std::string adUnitId;

private:
  AdHandle rewardedAd;
};

} // namespace mw
