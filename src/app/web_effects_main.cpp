// The page's sound effects: the desktop's synthesiser (src/synth) as a wasm module of its own,
// which the page's effects worker (web/effects_worker.js) runs once the game has drawn its
// first frame. Each effect comes out as the 16 bits its WAV file holds, so the page plays the
// samples the desktop plays, without downloading them.

#include "synth/effect_list.h"

#include <cstdint>
#include <span>
#include <vector>

namespace {

bool validEffect(const int effect) {
  return effect >= 0 && static_cast<std::size_t>(effect) < synth::effectList().size();
}

} // namespace

extern "C" {

int mw_effects_count() {
  return static_cast<int>(synth::effectList().size());
}

// The effect's name, as its clip is named after "Sounds/"; the names are literals, so each
// ends with a zero.
const char* mw_effects_name(const int effect) {
  return validEffect(effect) ? synth::effectList()[effect].name.data() : "";
}

int mw_effects_rate(const int effect) {
  return validEffect(effect) ? synth::effectList()[effect].rate : 0;
}

// The effect's samples, made now; null for an effect there is not. The worker frees them.
std::vector<std::int16_t>* mw_effects_make(const int effect) {
  return validEffect(effect)
             ? new std::vector<std::int16_t>(synth::sixteenBits(synth::effectList()[effect].make()))
             : nullptr;
}

const std::int16_t* mw_effects_samples(const std::vector<std::int16_t>* made) {
  return made->data();
}

int mw_effects_length(const std::vector<std::int16_t>* made) {
  return static_cast<int>(made->size());
}

void mw_effects_free(std::vector<std::int16_t>* made) {
  delete made;
}

} // extern "C"
