#pragma once

#include "engine/ad_service.h"
#include "engine/persistent_store.h"
#include "engine/purchase_service.h"
#include "replay/replay.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace mw {

// The services of a world that plays a replay: they answer what the recording says the real
// ones answered, in the order they were asked.

// Starts from the values the match read first; a key holds one kind of value at a time, as the
// real stores do, and reads 0 as the other kind.
class ReplayedStore final : public PersistentStore {
public:
  void prefill(const StoreReadEvent& read);

  std::int32_t getInt(std::string_view key) override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key) override;
  void setFloat(std::string_view key, float value) override;
  // Writes land in the maps at once, where reads inside the group see them; nothing is durable.
  void beginTransaction() override {}
  void commitTransaction() override {}

private:
  std::map<std::string, std::int32_t, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
};

class ReplayedAds final : public AdService {
public:
  // What the recording says about ads, gathered before the match plays.
  void expect(const AdLoadedEvent& answer) { loaded_.push_back(answer.loaded); }
  void expect(const AdsInitialisedEvent& answer) { initialisedAtOnce_.push_back(answer.immediate); }
  // The recording reached an initialisation that completed between frames.
  void initialisedLater();

  void initialise(std::function<void()> onComplete) override;
  AdHandle create(AdFormat format, const std::string& unitId) override;
  void load(AdHandle) override {}
  bool isLoaded(AdHandle placement) const override;
  void show(AdHandle) override {}
  std::string describe(AdHandle placement) const override;

private:
  mutable std::deque<bool> loaded_;
  std::deque<bool> initialisedAtOnce_;
  std::deque<std::function<void()>> waiting_;
  int made_ = 0;
};

class ReplayedPurchases final : public PurchaseService {
public:
  void expect(const PurchaseEvent& answer) { atOnce_.push_back(answer); }
  // The recording reached an answer that came between frames.
  void answeredLater(bool granted);

  void purchase(const std::string& productId, std::function<void(bool)> onResult) override;

private:
  std::deque<PurchaseEvent> atOnce_;
  std::deque<std::function<void(bool)>> waiting_;
};

} // namespace mw
