/*
 * Routes ad calls through current(), which picks the player's service or, after beginScript, the
 * script's dummy. Until then initialise, create, load and show are also kept as text, which
 * drainCalls hands out and empties.
 */
#include "services/ads/scriptable_ad_service.h"

namespace mw {

void ScriptableAdService::note(const std::string& what, const AdHandle placement) {
  // The player's service describes the placement, because it made the handle.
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
  // Noted after the call, since the handle to describe exists only then.
  const AdHandle placement = current().create(format, unitId);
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
  // Player calls not yet drained are dropped, so lists taken after the switch hold only the
  // script's.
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

} // namespace mw
