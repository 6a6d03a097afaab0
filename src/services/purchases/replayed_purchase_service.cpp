/*
 * Gives each purchase the next recorded answer: an immediate one inside the call, otherwise the
 * callback waits for answeredLater, oldest first.
 */
#include "services/purchases/replayed_purchase_service.h"

namespace mw {

void ReplayedPurchaseService::purchase(const std::string&, std::function<void(bool)> onResult) {
  if (!atOnce_.empty() && atOnce_.front().immediate) {
    const bool granted = atOnce_.front().granted;
    atOnce_.pop_front();
    if (onResult) {
      onResult(granted);
    }
    return;
  }
  // A late entry is used up without reading its result, which answeredLater supplies.
  if (!atOnce_.empty()) {
    atOnce_.pop_front();
  }
  waiting_.push_back(std::move(onResult));
}

void ReplayedPurchaseService::answeredLater(const bool granted) {
  if (waiting_.empty()) {
    return;
  }
  const std::function<void(bool)> answer = std::move(waiting_.front());
  // Removed before it runs, as the callback may ask for another purchase.
  waiting_.pop_front();
  if (answer) {
    answer(granted);
  }
}

} // namespace mw
