/*
 * Forwards sounds to the player's output and tracks loops by source address in two lists: those
 * started there and those held back while hushed. Once scripted, play does nothing. While hushed,
 * loops are deferred and other sounds are dropped.
 */
#include "services/audio/scriptable_audio_output.h"

#include <algorithm>

namespace mw {

void ScriptableAudioOutput::play(const AudioSource& source) {
  if (scripted_) {
    return;
  }
  if (hushed_) {
    if (source.loop &&
        std::find(hushedLoops_.begin(), hushedLoops_.end(), &source) == hushedLoops_.end()) {
      hushedLoops_.push_back(&source);
    }
    return;
  }
  player_.play(source);
  if (source.loop && std::find(looping_.begin(), looping_.end(), &source) == looping_.end()) {
    looping_.push_back(&source);
  }
}

void ScriptableAudioOutput::stop(const AudioSource& source) {
  // A loop stopped while hushed must not start at unhush.
  std::erase(hushedLoops_, &source);
  player_.stop(source);
}

void ScriptableAudioOutput::release(const AudioSource& source) {
  std::erase(hushedLoops_, &source);
  // Both lists hold plain pointers, so a released source has to leave them.
  std::erase(looping_, &source);
  player_.release(source);
}

void ScriptableAudioOutput::hush() {
  hushed_ = true;
}

void ScriptableAudioOutput::unhush() {
  // Cleared before the loops are played, or play would put them back on the held list.
  hushed_ = false;
  const std::vector<const AudioSource*> loops = std::move(hushedLoops_);
  hushedLoops_.clear();
  for (const AudioSource* source : loops) {
    play(*source);
  }
}

void ScriptableAudioOutput::beginScript() {
  scripted_ = true;
  for (const AudioSource* source : looping_) {
    player_.stop(*source);
  }
  looping_.clear();
}

} // namespace mw
