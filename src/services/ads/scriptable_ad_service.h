#pragma once

#include "engine/ad_service.h"
#include "services/ads/dummy_ad_service.h"

#include <string>
#include <vector>

namespace mw {

// A front end's ads: the player's until a script takes over, then the runner's dummy ones; the
// runner's `ads` lists what the game asked for either way.
class ScriptableAdService final : public AdService {
public:
  // `player` must outlive this service.
  explicit ScriptableAdService(AdService& player) : player_(player) {}

  void initialise(std::function<void()> onComplete) override;
  AdHandle create(AdFormat format, const std::string& unitId) override;
  void load(AdHandle placement) override;
  bool isLoaded(AdHandle placement) const override;
  void show(AdHandle placement) override;
  std::string describe(AdHandle placement) const override;

  // Placements made before stay with the player's service, which no longer hears of them.
  void beginScript();
  bool scripted() const { return scripted_; }
  // While the player is served, loads complete at the player's service's pace and are not
  // listed.
  std::vector<std::string> drainCalls();
  void completeScriptLoads();

private:
  AdService& current() { return scripted_ ? static_cast<AdService&>(script_) : player_; }
  const AdService& current() const {
    return scripted_ ? static_cast<const AdService&>(script_) : player_;
  }
  void note(const std::string& what, AdHandle placement);

  AdService& player_;
  DummyAdService script_;
  std::vector<std::string> playerCalls_;
  bool scripted_ = false;
};

} // namespace mw
