#pragma once

#include "music/score.h"

#include <optional>
#include <string>
#include <string_view>

namespace mw::music {

// The score's text, a line at a time ("# " starts a comment):
//
//   patch NAME TONE [setting=value]...    a sound (score.h's Tone and Patch, in lower case)
//   pattern NAME KIND [/STEPS] STEP...    whole bars of STEPS steps (16 unless given); KIND is
//   | STEP...                             chord, tones, melody or hits; "|" lines go on with it
//   track NAME loop|once                  the lines below belong to it
//   tempo BPM / key NOTE MODE / swing SIXTEENTHS / humanise SECONDS / gain FACTOR
//   reverb [size=] [damping=] [level=] / echo [beats=] [feedback=] [level=]
//   layers NAME...                        the stems the track is heard in
//   part NAME PATCH LAYER [octave=] [gain=] [vary=]
//   section NAME BARS                     then, for it:
//   chords CHORD...                       one a bar ("Am7", "F/A", "C,G" for two halves)
//   play PART PATTERN...                  the patterns in turn, bar after bar
//   form SECTION... [|: SECTION...]       a loop goes on from "|:" after its end
//
// A step is "." (rest), "-" (the note before goes on) or a note: for chord and hits patterns
// "x", "X" (accented) or "o" (soft); for tones and melody a degree 1..15 with an optional
// "#"/"b" before it, "'"/"," after it for an octave up or down, and "!" (accented) or "?"
// (soft) at the end.
struct ParsedScore {
  std::optional<Score> score;
  // "line N: what was wrong", when there is no score.
  std::string error;
};

ParsedScore parseScore(std::string_view text);

} // namespace mw::music
