#pragma once

#include <functional>
#include <string>

namespace mw {

// In-app purchases. This build has no payment provider: drivers either grant on the spot
// (headless) or ask the player to confirm a free test purchase (windowed). The answer may come
// later, always on the main thread.
class PurchaseService {
public:
  virtual ~PurchaseService() = default;
  virtual void purchase(const std::string& productId,
                        std::function<void(bool granted)> onResult) = 0;
};

} // namespace mw
