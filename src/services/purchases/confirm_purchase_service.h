#pragma once

#include "cards/overlay_cards.h"
#include "engine/purchase_service.h"

#include <functional>
#include <string>

namespace mw {

// Purchases for builds without a payment provider: each one opens a card that says no payment
// is taken and asks whether to add the gems. Confirm grants it, Cancel refuses it; the game
// hears the answer when the card is answered.
class ConfirmPurchaseService final : public PurchaseService {
public:
  // Hears every answer after the game has, for a driver that keeps a record of the session.
  using AnswerObserver = std::function<void(const std::string& productId, bool granted)>;

  explicit ConfirmPurchaseService(OverlayCards& cards) : cards_(cards) {}

  void purchase(const std::string& productId, std::function<void(bool granted)> onResult) override;
  void setObserver(AnswerObserver observer) { observer_ = std::move(observer); }

private:
  void answer(const std::string& productId, const std::function<void(bool)>& onResult,
              bool granted) const;

  OverlayCards& cards_;
  AnswerObserver observer_;
};

} // namespace mw
