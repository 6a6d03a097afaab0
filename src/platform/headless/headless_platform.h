#pragma once

#include "platform/headless/recording_ad_service.h"
#include "platform/headless/recording_link_opener.h"
#include "platform/headless/recording_purchase_service.h"
#include "platform/headless/silent_audio_output.h"
#include "platform/persistent_store.h"
#include "platform/world.h"

#include <memory>

namespace mw {

// The services without a window: no picture, no sound, ads and links recorded. Owns the
// world that runs on them.
class HeadlessPlatform {
public:
  explicit HeadlessPlatform(std::unique_ptr<PersistentStore> store)
      : store_(std::move(store)),
        world_(PlatformServices{*store_, ads_, links_, audio_, purchases_}) {}

  World& world() { return world_; }
  PersistentStore& store() { return *store_; }
  RecordingAdService& ads() { return ads_; }
  RecordingLinkOpener& links() { return links_; }
  RecordingPurchaseService& purchases() { return purchases_; }

private:
  std::unique_ptr<PersistentStore> store_;
  RecordingAdService ads_;
  RecordingLinkOpener links_;
  SilentAudioOutput audio_;
  RecordingPurchaseService purchases_;
  World world_;
};

} // namespace mw
