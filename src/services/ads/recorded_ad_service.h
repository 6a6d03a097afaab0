#pragma once

#include "engine/ad_service.h"
#include "services/service_answers.h"

namespace mw {

// The ad service as a match's record sees it: whether an ad was loaded when the game asked,
// and whether initialising completed inside the call or later.
class RecordedAdService final : public AdService {
public:
  explicit RecordedAdService(ServiceAnswers& answers) : answers_(answers) {}
  // The service every call goes through to; it must outlive this.
  void recordInFrontOf(AdService& real) { real_ = &real; }

  void initialise(std::function<void()> onComplete) override;
  AdHandle create(AdFormat format, const std::string& unitId) override;
  void load(AdHandle placement) override;
  bool isLoaded(AdHandle placement) const override;
  void show(AdHandle placement) override;
  std::string describe(AdHandle placement) const override;

private:
  ServiceAnswers& answers_;
  AdService* real_ = nullptr;
};

} // namespace mw
