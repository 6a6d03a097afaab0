/*
 * Passes store, ad and purchase calls on to the real services and tells the recorder which answers
 * came back. wrap has to run before any of these services is used, because it sets the real_
 * pointers that start out null. Links and audio are handed on unchanged, so nothing about them
 * reaches the recorder.
 */
#include "replay/recorded_services.h"

#include "replay/match_recorder.h"

#include <memory>

namespace mw {

RecordedServices::RecordedServices(MatchRecorder& recorder)
    : store_(recorder), ads_(recorder), purchases_(recorder) {}

// The returned services refer to this object's own three members, so a second wrap also redirects
// the services handed out by the first.
PlatformServices RecordedServices::wrap(const PlatformServices& real) {
  store_.real_ = &real.store;
  ads_.real_ = &real.ads;
  purchases_.real_ = &real.purchases;
  return PlatformServices{store_, ads_, real.links, real.audio, purchases_};
}

std::int32_t RecordedServices::Store::getInt(const std::string_view key) {
  const std::int32_t value = real_->getInt(key);
  recorder_.storeRead(key, value);
  return value;
}

float RecordedServices::Store::getFloat(const std::string_view key) {
  const float value = real_->getFloat(key);
  recorder_.storeRead(key, value);
  return value;
}

// Only the key is reported, before the value changes, so the recorder knows the match has touched
// it.
void RecordedServices::Store::setInt(const std::string_view key, const std::int32_t value) {
  recorder_.storeWritten(key);
  real_->setInt(key, value);
}

void RecordedServices::Store::setFloat(const std::string_view key, const float value) {
  recorder_.storeWritten(key);
  real_->setFloat(key, value);
}

// Whether an answer comes inside the call that asked, or later between frames, is part of it.
void RecordedServices::Ads::initialise(std::function<void()> onComplete) {
  // The flag is shared because the callback can outlive this call; it reads true only while the
  // real service is still inside initialise.
  const auto asking = std::make_shared<bool>(true);
  real_->initialise([this, asking, onComplete = std::move(onComplete)] {
    recorder_.adsInitialised(*asking);
    if (onComplete) {
      onComplete();
    }
  });
  *asking = false;
}

AdHandle RecordedServices::Ads::create(const AdFormat format, const std::string& unitId) {
  return real_->create(format, unitId);
}

void RecordedServices::Ads::load(const AdHandle placement) {
  real_->load(placement);
}

bool RecordedServices::Ads::isLoaded(const AdHandle placement) const {
  const bool loaded = real_->isLoaded(placement);
  recorder_.adLoadedAnswer(loaded);
  return loaded;
}

void RecordedServices::Ads::show(const AdHandle placement) {
  real_->show(placement);
}

std::string RecordedServices::Ads::describe(const AdHandle placement) const {
  return real_->describe(placement);
}

void RecordedServices::Purchases::purchase(const std::string& productId,
                                           std::function<void(bool)> onResult) {
  const auto asking = std::make_shared<bool>(true);
  real_->purchase(productId, [this, asking, onResult = std::move(onResult)](const bool granted) {
    // The recorder hears the answer before onResult runs, so the purchase precedes whatever the
    // callback sets off.
    recorder_.purchaseAnswered(granted, *asking);
    if (onResult) {
      onResult(granted);
    }
  });
  *asking = false;
}

} // namespace mw
