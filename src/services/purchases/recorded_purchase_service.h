#pragma once

#include "engine/purchase_service.h"
#include "services/service_answers.h"

namespace mw {

// Purchases as a match's record sees them: how each was answered, and whether inside the call
// that asked or later.
class RecordedPurchaseService final : public PurchaseService {
public:
  explicit RecordedPurchaseService(ServiceAnswers& answers) : answers_(answers) {}
  // The service every call goes through to; it must outlive this.
  void recordInFrontOf(PurchaseService& real) { real_ = &real; }

  void purchase(const std::string& productId, std::function<void(bool)> onResult) override;

private:
  ServiceAnswers& answers_;
  PurchaseService* real_ = nullptr;
};

} // namespace mw
