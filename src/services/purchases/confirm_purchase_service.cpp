/*
 * Turns a purchase into a card whose two buttons both lead to answer, which tells the game first
 * and the observer second. The buttons copy the product and the callback but only point to this
 * service, so it must outlive the open card.
 */
#include "services/purchases/confirm_purchase_service.h"

namespace mw {

void ConfirmPurchaseService::purchase(const std::string& productId,
                                      std::function<void(bool granted)> onResult) {
  Card card{"Test purchase",
            "No payment is taken. Add the gems?\nProduct: " + productId,
            {{"Confirm", [this, productId, onResult] { answer(productId, onResult, true); }},
             {"Cancel", [this, productId, onResult] { answer(productId, onResult, false); }}}};
  // Position of Cancel in the list above, counted from 0; it must follow any change of their
  // order.
  card.cancelButton = 1;
  cards_.open(std::move(card));
}

void ConfirmPurchaseService::answer(const std::string& productId,
                                    const std::function<void(bool)>& onResult,
                                    const bool granted) const {
  if (onResult) {
    onResult(granted);
  }
  if (observer_) {
    observer_(productId, granted);
  }
}

} // namespace mw
