#pragma once

#include "engine/ad_service.h"
#include "engine/persistent_store.h"
#include "engine/purchase_service.h"
#include "engine/world.h"

namespace mw {

class MatchRecorder;

// Stands between a world and its store, ads and purchases while matches are recorded: every
// call goes through to the real service, and the recorder hears what came back (the first read
// of each stored value, whether an ad was loaded, when a purchase was answered and how).
class RecordedServices {
public:
  // The recorder must outlive these services.
  explicit RecordedServices(MatchRecorder& recorder);
  RecordedServices(const RecordedServices&) = delete;
  RecordedServices& operator=(const RecordedServices&) = delete;

  // The world's services with these in front of the store, the ads and the purchases; the real
  // services must outlive the world, and so must this.
  PlatformServices wrap(const PlatformServices& real);

private:
  class Store final : public PersistentStore {
  public:
    explicit Store(MatchRecorder& recorder) : recorder_(recorder) {}
    std::int32_t getInt(std::string_view key) override;
    void setInt(std::string_view key, std::int32_t value) override;
    float getFloat(std::string_view key) override;
    void setFloat(std::string_view key, float value) override;
    void beginTransaction() override { real_->beginTransaction(); }
    void commitTransaction() override { real_->commitTransaction(); }
    StoreKeeping keeping() const override { return real_->keeping(); }

    MatchRecorder& recorder_;
    PersistentStore* real_ = nullptr;
  };

  class Ads final : public AdService {
  public:
    explicit Ads(MatchRecorder& recorder) : recorder_(recorder) {}
    void initialise(std::function<void()> onComplete) override;
    AdHandle create(AdFormat format, const std::string& unitId) override;
    void load(AdHandle placement) override;
    bool isLoaded(AdHandle placement) const override;
    void show(AdHandle placement) override;
    std::string describe(AdHandle placement) const override;

    MatchRecorder& recorder_;
    AdService* real_ = nullptr;
  };

  class Purchases final : public PurchaseService {
  public:
    explicit Purchases(MatchRecorder& recorder) : recorder_(recorder) {}
    void purchase(const std::string& productId, std::function<void(bool)> onResult) override;

    MatchRecorder& recorder_;
    PurchaseService* real_ = nullptr;
  };

  Store store_;
  Ads ads_;
  Purchases purchases_;
};

} // namespace mw
