#pragma once

#include "music/score.h"

#include <cstddef>
#include <vector>

namespace mw::music {

// One note of a track, where the score puts it.
struct Note {
  double beat = 0;   // from the start of the form, swing included
  double length = 0; // beats
  float shift = 0;   // seconds, the player's looseness (humanise)
  int pitch = 0;     // MIDI note; a drum's is 0
  float velocity = 0;
  std::size_t part = 0;
};

// A track spelt out: every note of its form once through, in order of their beats. A loop
// goes on from `loopBeat` when it reaches `endBeat`.
struct Arrangement {
  std::vector<Note> notes;
  double loopBeat = 0;
  double endBeat = 0;
};

// Deterministic: the variations a section gets when it comes again (its parts' `vary`) and
// the humanising come from generators seeded by the track's, part's and section's names.
Arrangement arrange(const Score& score, const Track& track);

// The pitch a degree of a tones pattern stands for over `chord`, with degree 1 on the chord's
// bass, in the register that starts at `base` (a MIDI note).
int chordDegree(const Chord& chord, const Track& track, int degree, int base);
// The pitch a degree of the key stands for, the key's tonic in the octave from `base`.
int keyDegree(const Track& track, int degree, int base);

} // namespace mw::music
