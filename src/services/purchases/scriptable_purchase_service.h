#pragma once

#include "engine/purchase_service.h"
#include "services/purchases/dummy_purchase_service.h"

#include <string>
#include <vector>

namespace mw {

// A front end's purchases: the player answers until a script takes over, then they are granted
// at once as the runner grants them; `purchases` lists what the game asked for either way.
class ScriptablePurchaseService final : public PurchaseService {
public:
  explicit ScriptablePurchaseService(PurchaseService& player) : player_(player) {}

  void purchase(const std::string& productId, std::function<void(bool)> onResult) override;
  void beginScript() { scripted_ = true; }
  std::vector<std::string> drainRequested();
  // Only a script's purchases can be refused ahead; a player answers for themselves.
  bool refuseNext() {
    if (scripted_) {
      script_.refuseNext();
    }
    return scripted_;
  }

private:
  PurchaseService& player_;
  DummyPurchaseService script_;
  std::vector<std::string> playerRequests_;
  bool scripted_ = false;
};

} // namespace mw
