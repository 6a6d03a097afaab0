#pragma once

#include "engine/persistent_store.h"
#include "services/service_answers.h"

namespace mw {

// The store as a match's record sees it: every read is noted with its value, every write by
// its key.
class RecordedStore final : public PersistentStore {
public:
  explicit RecordedStore(ServiceAnswers& answers) : answers_(answers) {}
  // The store every call goes through to; it must outlive this.
  void recordInFrontOf(PersistentStore& real) { real_ = &real; }

  std::int32_t getInt(std::string_view key) override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key) override;
  void setFloat(std::string_view key, float value) override;
  void beginTransaction() override { real_->beginTransaction(); }
  void commitTransaction() override { real_->commitTransaction(); }
  StoreKeeping keeping() const override { return real_->keeping(); }

private:
  ServiceAnswers& answers_;
  PersistentStore* real_ = nullptr;
};

} // namespace mw
