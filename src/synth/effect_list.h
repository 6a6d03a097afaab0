#pragma once

// Every sound effect the game plays: its clip's name, its recipe and its rate, and the 16-bit
// samples it is kept in. tools/synth_sounds.cpp writes them as the WAV files the desktop plays;
// the page makes the same samples in a worker as it starts (src/app/web_effects_main.cpp).

#include "synth/dsp.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace synth {

struct Effect {
  // The file's name without ".wav", as in "Sounds/click".
  std::string_view name;
  Signal (*make)();
  int rate;
  // How long it may be at most, in seconds.
  double longest;
};

std::span<const Effect> effectList();

// What a WAV file of ours holds: each sample clamped to full scale and rounded to 16 bits.
std::vector<std::int16_t> sixteenBits(const Signal& s);

} // namespace synth
