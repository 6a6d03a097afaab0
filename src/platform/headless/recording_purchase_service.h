#pragma once

#include "platform/purchase_service.h"

#include <string>
#include <vector>

namespace mw {

// Grants every purchase at once and records which products were asked for.
class RecordingPurchaseService final : public PurchaseService {
public:
  void purchase(const std::string& productId, std::function<void(bool)> onResult) override {
    requested_.push_back(productId);
    if (onResult) {
      onResult(true);
    }
  }
  std::vector<std::string> drainRequested() {
    std::vector<std::string> out;
    out.swap(requested_);
    return out;
  }

private:
  std::vector<std::string> requested_;
};

} // namespace mw
