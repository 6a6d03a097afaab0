/*
 * Keeps a text log of the calls and changes placement state without showing an ad. A placement is
 * created, load marks it as loading, and completeLoads makes it loaded; drainCalls then hands over
 * the log in call order.
 */
#include "services/ads/dummy_ad_service.h"

namespace mw {
void DummyAdService::initialise(std::function<void()> onComplete) {
  // Recorded before the callback runs, so calls made from inside it come later in the log.
  calls_.emplace_back("initialise");
  if (onComplete) {
    onComplete();
  }
}

AdHandle DummyAdService::create(const AdFormat format, const std::string& unitId) {
  const AdHandle handle = placements_.add(format, unitId);
  calls_.push_back(std::string("create ").append(adFormatName(format)) + " " + unitId);
  return handle;
}

void DummyAdService::load(const AdHandle placement) {
  Placement* p = placements_.find(placement);
  // A load on an unknown handle leaves no trace in the log.
  if (p == nullptr) {
    return;
  }
  p->loading = true;
  calls_.push_back(std::string("load ").append(adFormatName(p->format)) + " " + p->unitId);
}

bool DummyAdService::isLoaded(const AdHandle placement) const {
  const Placement* p = placements_.find(placement);
  return p != nullptr && p->loaded;
}

void DummyAdService::show(const AdHandle placement) {
  const Placement* p = placements_.find(placement);
  if (p == nullptr) {
    return;
  }
  calls_.push_back(std::string("show ").append(adFormatName(p->format)) + " " + p->unitId);
}

std::string DummyAdService::describe(const AdHandle placement) const {
  const Placement* p = placements_.find(placement);
  return p == nullptr ? "none" : std::string(adFormatName(p->format)) + " " + p->unitId;
}

void DummyAdService::completeLoads() {
  // Goes in order of creation, not in the order the loads were asked for.
  for (Placement& p : placements_.all()) {
    if (p.loading) {
      p.loading = false;
      p.loaded = true;
      calls_.push_back(std::string("loaded ").append(adFormatName(p.format)) + " " + p.unitId);
    }
  }
}

std::vector<std::string> DummyAdService::drainCalls() {
  std::vector<std::string> out;
  // Swapping with an empty vector hands over the log and clears it in one step.
  out.swap(calls_);
  return out;
}

} // namespace mw
