/*
 * Passes purchases on and tells the record each answer before the game hears it.
 */
#include "services/purchases/recorded_purchase_service.h"

#include <memory>

namespace mw {

void RecordedPurchaseService::purchase(const std::string& productId,
                                       std::function<void(bool)> onResult) {
  // Kept alive by the callback, where it tells an answer given during the call (true) from a later
  // one (false).
  const auto asking = std::make_shared<bool>(true);
  real_->purchase(productId, [this, asking, onResult = std::move(onResult)](const bool granted) {
    answers_.purchaseAnswered(granted, *asking);
    if (onResult) {
      onResult(granted);
    }
  });
  *asking = false;
}

} // namespace mw
