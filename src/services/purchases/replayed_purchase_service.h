#pragma once

#include "engine/purchase_service.h"

#include <deque>
#include <functional>
#include <string>

namespace mw {

// Purchases in a world that plays a replay: each is answered as the recording says, inside the
// call or later, in the order asked.
class ReplayedPurchaseService final : public PurchaseService {
public:
  void expectAnswer(const bool granted, const bool immediate) {
    atOnce_.push_back(Answer{granted, immediate});
  }
  // The recording reached an answer that came between frames.
  void answeredLater(bool granted);

  void purchase(const std::string& productId, std::function<void(bool)> onResult) override;

private:
  struct Answer {
    bool granted = false;
    bool immediate = false;
  };
  std::deque<Answer> atOnce_;
  std::deque<std::function<void(bool)>> waiting_;
};

} // namespace mw
