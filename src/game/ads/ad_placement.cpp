/*
 * Creates a banner and a rewarded ad at start-up and shows the rewarded one on request, provided
 * it has loaded by then. The handles made at start-up are what the later request and the reflected
 * descriptions read.
 */
#include "game/ads/ad_placement.h"

#include "build_settings.h"
#include "engine/world.h"

namespace mw {

AdPlacement::AdPlacement() : adUnitId(settings::kRewardedAdUnit) {}

void AdPlacement::reflect(Reflection& r) {
  // The inner function holds a reference to the member handle, so a description follows whatever
  // the handle is when read and gives "none" while it is empty.
  const auto describe = [this](const AdHandle& handle) {
    return [this, &handle]() -> ComputedValue {
      return handle ? world().ads().describe(handle) : std::string("none");
    };
  };
  r.property("bannerView", describe(bannerView), kPrivate);
  r.field("adUnitId", adUnitId, kPublic);
  r.property("rewardedAd", describe(rewardedAd), kPrivate);
  r.operation(
      "UserChoseToWatchAd", [this] { UserChoseToWatchAd(); }, kPublic);
  r.operation(
      "RequestBanner", [this] { RequestBanner(); }, kPrivate);
}

void AdPlacement::start() {
  AdService& ads = world().ads();
  ads.initialise([] {});
  rewardedAd = ads.create(AdFormat::Rewarded, adUnitId);
  RequestBanner();
  ads.load(rewardedAd);
}

void AdPlacement::RequestBanner() {
  bannerView = world().ads().create(AdFormat::Banner, adUnitId);
}

void AdPlacement::UserChoseToWatchAd() {
  if (rewardedAd && world().ads().isLoaded(rewardedAd)) {
    world().ads().show(rewardedAd);
  }
}

} // namespace mw
