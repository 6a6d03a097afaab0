/*
 * Sends purchases to the player's service, listing them here, or after beginScript to the dummy.
 */
#include "services/purchases/scriptable_purchase_service.h"

namespace mw {

void ScriptablePurchaseService::purchase(const std::string& productId,
                                         std::function<void(bool)> onResult) {
  if (scripted_) {
    script_.purchase(productId, std::move(onResult));
    return;
  }
  playerRequests_.push_back(productId);
  player_.purchase(productId, std::move(onResult));
}

std::vector<std::string> ScriptablePurchaseService::drainRequested() {
  std::vector<std::string> out = script_.drainRequested();
  // The player's requests came before any of the script's, so they go in front: a and b, then c,
  // give a, b, c.
  out.insert(out.begin(), playerRequests_.begin(), playerRequests_.end());
  playerRequests_.clear();
  return out;
}

} // namespace mw
