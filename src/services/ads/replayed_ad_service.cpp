/*
 * Answers from queues filled out of the recording, using up one entry per question. An
 * initialisation recorded as immediate completes inside the call; any other waits until
 * initialisedLater completes it, oldest first.
 */
#include "services/ads/replayed_ad_service.h"

namespace mw {

void ReplayedAdService::initialise(std::function<void()> onComplete) {
  // With no entry left, the request counts as late and waits.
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
  waiting_.push_back(std::move(onComplete));
}

void ReplayedAdService::initialisedLater() {
  if (waiting_.empty()) {
    return;
  }
  // Taken off the queue before it runs, so a callback that initialises again finds the queue
  // already advanced.
  const std::function<void()> done = std::move(waiting_.front());
  waiting_.pop_front();
  if (done) {
    done();
  }
}

AdHandle ReplayedAdService::create(AdFormat, const std::string&) {
  return AdHandle{++made_};
}

// A replay asked more often than the match was has gone another way; it hears "no".
bool ReplayedAdService::isLoaded(AdHandle) const {
  if (loaded_.empty()) {
    return false;
  }
  const bool loaded = loaded_.front();
  loaded_.pop_front();
  return loaded;
}

std::string ReplayedAdService::describe(const AdHandle placement) const {
  return "replayed ad " + std::to_string(placement.id);
}

} // namespace mw
