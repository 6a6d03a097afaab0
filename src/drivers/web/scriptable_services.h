#pragma once

#include "engine/ad_service.h"
#include "engine/audio.h"
#include "engine/link_opener.h"
#include "engine/purchase_service.h"
#include "script/recording_ad_service.h"
#include "script/recording_link_opener.h"
#include "script/recording_purchase_service.h"

#include <string>
#include <vector>

namespace mw {

// The page's services answer the player until a script takes over, and from then on exactly
// as the headless runner's do, so that a script prints in the page what it prints on the
// desktop: ads load only at `ads complete`, purchases are granted at once, links are noted
// rather than opened, and nothing is heard. Either way the runner's `ads`, `links` and
// `purchases` list what the game asked for.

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
  RecordingAdService script_;
  std::vector<std::string> playerCalls_;
  bool scripted_ = false;
};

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
  RecordingPurchaseService script_;
  std::vector<std::string> playerRequests_;
  bool scripted_ = false;
};

class ScriptableLinkOpener final : public LinkOpener {
public:
  explicit ScriptableLinkOpener(LinkOpener& player) : player_(player) {}

  void open(const std::string& url) override;
  void beginScript() { scripted_ = true; }
  std::vector<std::string> drainOpened() { return record_.drainOpened(); }

private:
  LinkOpener& player_;
  RecordingLinkOpener record_;
  bool scripted_ = false;
};

class ScriptableAudioOutput final : public AudioOutput {
public:
  explicit ScriptableAudioOutput(AudioOutput& player) : player_(player) {}

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override { player_.stop(source); }
  void release(const AudioSource& source) override;
  void groupVolumeChanged(const AudioMixerGroup& group) override {
    player_.groupVolumeChanged(group);
  }
  // Silence from now on: the loops the player was hearing end too.
  void beginScript();

private:
  AudioOutput& player_;
  // Sources whose loop the player may still hear.
  std::vector<const AudioSource*> looping_;
  bool scripted_ = false;
};

} // namespace mw
