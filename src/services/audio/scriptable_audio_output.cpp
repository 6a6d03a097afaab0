#include "services/audio/scriptable_audio_output.h"

#include <algorithm>

namespace mw {

void ScriptableAudioOutput::play(const AudioSource& source) {
  if (scripted_) {
    return;
  }
  player_.play(source);
  if (source.loop && std::find(looping_.begin(), looping_.end(), &source) == looping_.end()) {
    looping_.push_back(&source);
  }
}

void ScriptableAudioOutput::release(const AudioSource& source) {
  std::erase(looping_, &source);
  player_.release(source);
}

void ScriptableAudioOutput::beginScript() {
  scripted_ = true;
  for (const AudioSource* source : looping_) {
    player_.stop(*source);
  }
  looping_.clear();
}

} // namespace mw
