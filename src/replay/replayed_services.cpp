/*
 * Answers a replaying world's store, ad and purchase calls from values taken out of the recording.
 * Answers that came at once are used up from the front of a queue, one per request. Other
 * callbacks wait in a second queue, and are run oldest first when playback reports that the later
 * answer has been reached.
 */
#include "replay/replayed_services.h"

namespace mw {

void ReplayedStore::prefill(const StoreReadEvent& read) {
  if (read.isFloat) {
    floats_[read.key] = read.floatValue;
  } else {
    ints_[read.key] = read.intValue;
  }
}

std::int32_t ReplayedStore::getInt(const std::string_view key) {
  const auto found = ints_.find(key);
  return found == ints_.end() ? 0 : found->second;
}

float ReplayedStore::getFloat(const std::string_view key) {
  const auto found = floats_.find(key);
  return found == floats_.end() ? 0 : found->second;
}

void ReplayedStore::setInt(const std::string_view key, const std::int32_t value) {
  // Dropping the other kind keeps the key to one value: after a float 1.5 is replaced by the
  // integer 2, reading the key as a float gives 0.
  if (const auto found = floats_.find(key); found != floats_.end()) {
    floats_.erase(found);
  }
  ints_.insert_or_assign(std::string(key), value);
}

void ReplayedStore::setFloat(const std::string_view key, const float value) {
  if (const auto found = ints_.find(key); found != ints_.end()) {
    ints_.erase(found);
  }
  floats_.insert_or_assign(std::string(key), value);
}

void ReplayedAds::initialise(std::function<void()> onComplete) {
  // With no recorded answer left, the request waits like one that completes later.
  const bool atOnce = !initialisedAtOnce_.empty() && initialisedAtOnce_.front();
  if (!initialisedAtOnce_.empty()) {
    initialisedAtOnce_.pop_front();
  }
  if (atOnce) {
    if (onComplete) {
      onComplete();
    }
    return;
  }
  // An empty callback is queued too, so that later completions stay matched to their requests.
  waiting_.push_back(std::move(onComplete));
}

void ReplayedAds::initialisedLater() {
  if (waiting_.empty()) {
    return;
  }
  // The callback leaves the queue before it runs, so it may start another initialisation without
  // disturbing this one.
  const std::function<void()> done = std::move(waiting_.front());
  waiting_.pop_front();
  if (done) {
    done();
  }
}

AdHandle ReplayedAds::create(AdFormat, const std::string&) {
  // Handles count up from 1, so 0 is not given out.
  return AdHandle{++made_};
}

// A replay asked more often than the match was has gone another way; it hears "no".
bool ReplayedAds::isLoaded(AdHandle) const {
  if (loaded_.empty()) {
    return false;
  }
  const bool loaded = loaded_.front();
  // Asking uses up an answer, which is why the queue is mutable in a const method.
  loaded_.pop_front();
  return loaded;
}

std::string ReplayedAds::describe(const AdHandle placement) const {
  return "replayed ad " + std::to_string(placement.id);
}

void ReplayedPurchases::purchase(const std::string&, std::function<void(bool)> onResult) {
  if (!atOnce_.empty() && atOnce_.front().immediate) {
    const bool granted = atOnce_.front().granted;
    atOnce_.pop_front();
    if (onResult) {
      onResult(granted);
    }
    return;
  }
  // The entry is used up even when its answer comes later; the grant is then taken from
  // answeredLater.
  if (!atOnce_.empty()) {
    atOnce_.pop_front();
  }
  waiting_.push_back(std::move(onResult));
}

void ReplayedPurchases::answeredLater(const bool granted) {
  if (waiting_.empty()) {
    return;
  }
  const std::function<void(bool)> answer = std::move(waiting_.front());
  waiting_.pop_front();
  if (answer) {
    answer(granted);
  }
}

} // namespace mw
