/*
 * Passes ad calls on to the service set by recordInFrontOf and reports to the record whether an ad
 * was loaded and when initialising completed. That service must be set before the first call,
 * since real_ starts null.
 */
#include "services/ads/recorded_ad_service.h"

#include <memory>

namespace mw {

// Whether an answer comes inside the call that asked, or later between frames, is part of it.
void RecordedAdService::initialise(std::function<void()> onComplete) {
  // Shared with the callback, which may run after this call has returned: true while
  // real_->initialise runs, false from then on.
  const auto asking = std::make_shared<bool>(true);
  real_->initialise([this, asking, onComplete = std::move(onComplete)] {
    answers_.adsInitialised(*asking);
    if (onComplete) {
      onComplete();
    }
  });
  *asking = false;
}

AdHandle RecordedAdService::create(const AdFormat format, const std::string& unitId) {
  return real_->create(format, unitId);
}

void RecordedAdService::load(const AdHandle placement) {
  real_->load(placement);
}

bool RecordedAdService::isLoaded(const AdHandle placement) const {
  const bool loaded = real_->isLoaded(placement);
  answers_.adLoadedAnswer(loaded);
  return loaded;
}

void RecordedAdService::show(const AdHandle placement) {
  real_->show(placement);
}

std::string RecordedAdService::describe(const AdHandle placement) const {
  return real_->describe(placement);
}

} // namespace mw
