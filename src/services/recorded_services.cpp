/*
 * Keeps the recording wrappers in place while the services behind them are switched. wrap must
 * come first, since answerLive dereferences the pointers it stores.
 */
#include "services/recorded_services.h"

namespace mw {

PlatformServices RecordedServices::wrap(const PlatformServices& real) {
  realStore_ = &real.store;
  realAds_ = &real.ads;
  realPurchases_ = &real.purchases;
  answerLive();
  // Links and audio are handed on as they are, with nothing recorded.
  return PlatformServices{store_, ads_, real.links, real.audio, purchases_};
}

void RecordedServices::answerFrom(PersistentStore& store, AdService& ads,
                                  PurchaseService& purchases) {
  store_.recordInFrontOf(store);
  ads_.recordInFrontOf(ads);
  purchases_.recordInFrontOf(purchases);
}

void RecordedServices::answerLive() {
  store_.recordInFrontOf(*realStore_);
  ads_.recordInFrontOf(*realAds_);
  purchases_.recordInFrontOf(*realPurchases_);
}

} // namespace mw
