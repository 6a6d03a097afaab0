#pragma once

#include "engine/purchase_service.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// Grants every purchase at once, unless told to refuse the next ones, and records which
// products were asked for, refused or not.
class DummyPurchaseService final : public PurchaseService {
public:
  void purchase(const std::string& productId, std::function<void(bool)> onResult) override {
    requested_.push_back(productId);
    const bool granted = refusals_ == 0;
    if (!granted) {
      --refusals_;
    }
    if (onResult) {
      onResult(granted);
    }
  }
  // Each call refuses one more of the requests still to come.
  void refuseNext() { ++refusals_; }
  std::vector<std::string> drainRequested() {
    std::vector<std::string> out;
    out.swap(requested_);
    return out;
  }

private:
  std::vector<std::string> requested_;
  std::uint32_t refusals_ = 0;
};

} // namespace mw
