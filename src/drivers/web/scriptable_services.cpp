/*
 * Puts ads, purchases, links and audio behind wrappers that serve the player until a script takes
 * over. The `scripted_` flag decides whether a call reaches the player's service, and calls are
 * recorded along the way so that they can be drained later. Draining hands over what was gathered
 * and empties the record.
 */
#include "drivers/web/scriptable_services.h"

#include <algorithm>

namespace mw {

void ScriptableAdService::note(const std::string& what, const AdHandle placement) {
  if (!scripted_) {
    playerCalls_.push_back(what + " " + player_.describe(placement));
  }
}

void ScriptableAdService::initialise(std::function<void()> onComplete) {
  if (!scripted_) {
    playerCalls_.emplace_back("initialise");
  }
  current().initialise(std::move(onComplete));
}

AdHandle ScriptableAdService::create(const AdFormat format, const std::string& unitId) {
  const AdHandle placement = current().create(format, unitId);
  // Noted after the call because the handle to describe exists only then; load and show already
  // have theirs and are noted first.
  note("create", placement);
  return placement;
}

void ScriptableAdService::load(const AdHandle placement) {
  note("load", placement);
  current().load(placement);
}

bool ScriptableAdService::isLoaded(const AdHandle placement) const {
  return current().isLoaded(placement);
}

void ScriptableAdService::show(const AdHandle placement) {
  note("show", placement);
  current().show(placement);
}

std::string ScriptableAdService::describe(const AdHandle placement) const {
  return current().describe(placement);
}

void ScriptableAdService::beginScript() {
  scripted_ = true;
  // Player calls not yet drained are dropped, and from here on drainCalls returns the script's
  // calls only.
  playerCalls_.clear();
}

std::vector<std::string> ScriptableAdService::drainCalls() {
  if (scripted_) {
    return script_.drainCalls();
  }
  std::vector<std::string> out;
  out.swap(playerCalls_);
  return out;
}

void ScriptableAdService::completeScriptLoads() {
  if (scripted_) {
    script_.completeLoads();
  }
}

void ScriptablePurchaseService::purchase(const std::string& productId,
                                         std::function<void(bool)> onResult) {
  if (scripted_) {
    script_.purchase(productId, std::move(onResult));
    return;
  }
  playerRequests_.push_back(productId);
  player_.purchase(productId, std::move(onResult));
}

std::vector<std::string> ScriptablePurchaseService::drainRequested() {
  std::vector<std::string> out = script_.drainRequested();
  // Takes from both lists whatever the mode, with the player's requests placed ahead of the
  // script's.
  out.insert(out.begin(), playerRequests_.begin(), playerRequests_.end());
  playerRequests_.clear();
  return out;
}

void ScriptableLinkOpener::open(const std::string& url) {
  // Every link is recorded, but once scripted none is really opened.
  record_.open(url);
  if (!scripted_) {
    player_.open(url);
  }
}

void ScriptableAudioOutput::play(const AudioSource& source) {
  if (scripted_) {
    return;
  }
  player_.play(source);
  // Sources are told apart by address, and playing a looping one again does not list it twice.
  if (source.loop && std::find(looping_.begin(), looping_.end(), &source) == looping_.end()) {
    looping_.push_back(&source);
  }
}

void ScriptableAudioOutput::release(const AudioSource& source) {
  // Removed from the list so that beginScript cannot follow a pointer to a released source. The
  // player is told even when scripted.
  std::erase(looping_, &source);
  player_.release(source);
}

void ScriptableAudioOutput::beginScript() {
  scripted_ = true;
  // play() ignores calls from now on, so loops already running are stopped here. Sounds that do
  // not loop are not tracked and are left alone.
  for (const AudioSource* source : looping_) {
    player_.stop(*source);
  }
  looping_.clear();
}

} // namespace mw
