#pragma once

#include "synth/dsp.h"

namespace synth {

// The music's rate: soft timbres need little treble, and the loops are most of the download.
constexpr int kMusicRate = 11025;

// Seamless loops at kMusicRate: the last sample leads into the first as any sample leads into
// the next, so a player looping the whole clip never clicks.
Signal menuMusic();
Signal matchMusic();

} // namespace synth
