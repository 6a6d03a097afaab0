#include "services/recorded_services.h"

namespace mw {

PlatformServices RecordedServices::wrap(const PlatformServices& real) {
  store_.recordInFrontOf(real.store);
  ads_.recordInFrontOf(real.ads);
  purchases_.recordInFrontOf(real.purchases);
  return PlatformServices{store_, ads_, real.links, real.audio, purchases_};
}

} // namespace mw
