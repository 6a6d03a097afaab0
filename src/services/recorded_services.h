#pragma once

#include "engine/world.h"
#include "services/ads/recorded_ad_service.h"
#include "services/purchases/recorded_purchase_service.h"
#include "services/service_answers.h"
#include "services/store/recorded_store.h"

namespace mw {

// Stands between a world and its store, ads and purchases while matches are recorded: every
// call goes through to the real service, and the record hears what came back (the first read
// of each stored value, whether an ad was loaded, when a purchase was answered and how).
class RecordedServices {
public:
  // The record must outlive these services.
  explicit RecordedServices(ServiceAnswers& answers)
      : store_(answers), ads_(answers), purchases_(answers) {}
  RecordedServices(const RecordedServices&) = delete;
  RecordedServices& operator=(const RecordedServices&) = delete;

  // The world's services with these in front of the store, the ads and the purchases; the real
  // services must outlive the world, and so must this.
  PlatformServices wrap(const PlatformServices& real);

  // From now on the store, the ads and the purchases are these (a recording's answers, while
  // a match the game stopped in is played again into the world), until `answerLive`; the
  // record hears of them as it would of the real ones. They must outlive that time.
  void answerFrom(PersistentStore& store, AdService& ads, PurchaseService& purchases);
  // The real services answer again.
  void answerLive();

private:
  PersistentStore* realStore_ = nullptr;
  AdService* realAds_ = nullptr;
  PurchaseService* realPurchases_ = nullptr;
  RecordedStore store_;
  RecordedAdService ads_;
  RecordedPurchaseService purchases_;
};

} // namespace mw
