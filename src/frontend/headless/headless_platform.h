#pragma once

#include "drivers/headless/silent_audio_output.h"
#include "engine/persistent_store.h"
#include "engine/world.h"
#include "services/ads/dummy_ad_service.h"
#include "services/links/dummy_link_opener.h"
#include "services/purchases/dummy_purchase_service.h"

#include <functional>
#include <memory>

namespace mw {

// The services without a window: no picture, no sound, ads and links recorded. Owns the
// world that runs on them.
class HeadlessPlatform {
public:
  explicit HeadlessPlatform(std::unique_ptr<PersistentStore> store);
  // With something in front of the services (a recording of what they answer), which must
  // outlive the platform.
  HeadlessPlatform(std::unique_ptr<PersistentStore> store,
                   const std::function<PlatformServices(const PlatformServices&)>& wrap);

  World& world() { return world_; }
  PersistentStore& store() { return *store_; }
  DummyAdService& ads() { return ads_; }
  DummyLinkOpener& links() { return links_; }
  DummyPurchaseService& purchases() { return purchases_; }

private:
  std::unique_ptr<PersistentStore> store_;
  DummyAdService ads_;
  DummyLinkOpener links_;
  SilentAudioOutput audio_;
  DummyPurchaseService purchases_;
  World world_;
};

} // namespace mw
