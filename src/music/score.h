#pragma once

// A score as the parser reads it (score_parser.h): patches, patterns and tracks. Nothing here
// knows a sample rate; the arrangement (arrangement.h) turns a track into notes in beats and the
// renderer (track_renderer.h) into samples.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mw::music {

inline constexpr int kBeatsPerBar = 4;

// How a patch makes its sound.
enum class Tone {
  Pad,    // two detuned saws through a low-pass, spread across the stereo field
  Keys,   // two-operator FM: electric piano, bells, soft brass
  Pluck,  // a plucked string (a delay line that loses its treble as it rings)
  Bass,   // saw and a sub-octave square through a low-pass that closes after the attack
  Lead,   // a square with vibrato through a low-pass
  Kick,   // a sine falling in pitch
  Snare,  // a short tone and a burst of noise
  Hat,    // high noise, short or open
  Clap,   // a few quick bursts of mid noise
  Shaker, // soft high noise with a little attack
  Tom,    // a sine falling a fifth
  Crash,  // long high noise
};

// A patch's settings, in seconds, Hz, cents and plain factors. Each tone reads the ones it
// uses; the parser's defaults depend on the tone.
struct Patch {
  std::string name;
  Tone tone = Tone::Pad;
  float gain = 0.5f;
  float pan = 0;      // -1 left .. 1 right
  float width = 0.5f; // how far a pad's two saws sit apart, 0 .. 1
  float attack = 0.005f;
  float decay = 0.3f;     // the time a decaying level takes to fall by e
  float sustain = 0;      // the held level, 0 .. 1, of the peak
  float release = 0.1f;   // after the note's end, the time to fall by e
  float cutoff = 2000;    // Hz
  float resonance = 0.2f; // 0 .. 0.9
  float sweep = 0;        // how many octaves a note's attack opens the filter by
  float detune = 8;       // cents, between a pad's saws
  float ratio = 2;        // FM: modulator over carrier
  float index = 1;        // FM: modulation depth at the attack
  float vibrato = 0;      // cents
  float pitch = 60;       // a drum's frequency, Hz
  float reverb = 0.2f;    // send to the layer's reverb
  float echo = 0;         // send to the layer's echo
};

enum class PatternKind {
  Chord,  // `x` plays every tone of the chord
  Tones,  // degrees counted from the chord's root: 1 root, 3 its third, 5 its fifth, 7 ...
  Melody, // degrees of the track's key
  Hits,   // a drum: `x` plays
};

struct Step {
  enum class Kind : std::uint8_t { Rest, Hold, Note };
  Kind kind = Kind::Rest;
  int degree = 1;     // 1-based
  int octave = 0;     // marks: ' up, , down
  int accidental = 0; // #: +1, b: -1 semitone
  float velocity = 0.8f;
};

struct Pattern {
  std::string name;
  PatternKind kind = PatternKind::Hits;
  int stepsPerBar = 16;
  std::vector<Step> steps; // whole bars
  int line = 0;
  int bars() const { return static_cast<int>(steps.size()) / stepsPerBar; }
};

// A chord: its root, the tones above it in semitones (the root's 0 first) and the bass note's
// pitch class, the root's unless the chord was written with a slash.
struct Chord {
  int root = 0; // pitch class, C = 0
  int bass = 0;
  std::vector<int> tones;
  int third() const;   // the interval of the chord's third, 4 when it has none
  int fifth() const;   // 7 when it has none
  int seventh() const; // 10 when it has none
};

// One line of a track: a patch in a layer, at a register.
struct Part {
  std::string name;
  std::size_t patch = 0;
  std::size_t layer = 0;
  int octave = 4; // the register: degree 1 lies in this octave (C4 = 60)
  float gain = 1;
  float vary = 0; // the share of a melody's or line's notes that change when a section returns
  int line = 0;
};

struct SectionPart {
  std::size_t part = 0;
  // Played one after another, bar after bar, and round again when the section is longer.
  std::vector<std::size_t> patterns;
};

struct Section {
  std::string name;
  int bars = 0;
  // Two chords a bar when the bar was written as `Am,G`; each is half the bar.
  std::vector<std::array<Chord, 2>> chords;
  std::vector<SectionPart> parts;
  int line = 0;
};

struct ReverbSettings {
  float size = 0.75f; // 0 .. 1: how long the tail rings
  float damping = 0.4f;
  float level = 1;
};

struct EchoSettings {
  float beats = 0.75f;
  float feedback = 0.35f;
  float level = 1;
};

struct Track {
  std::string name;
  bool loops = true;
  double tempo = 120; // beats a minute
  int tonic = 0;      // pitch class
  std::array<int, 7> scale{0, 2, 4, 5, 7, 9, 11};
  float swing = 0;    // how late the off-beat sixteenths come, in sixteenths
  float humanise = 0; // the largest shift of a note's start, in seconds
  float gain = 1;
  ReverbSettings reverb;
  EchoSettings echo;
  std::vector<std::string> layers;
  std::vector<Part> parts;
  std::vector<Section> sections;
  std::vector<std::size_t> form; // sections in the order they play
  std::size_t loopFrom = 0;      // where the form goes on from after its end
  int line = 0;

  // How long the form from `from` to its end lasts, in bars.
  int bars(std::size_t from = 0) const;
  double secondsPerBar() const { return kBeatsPerBar * 60 / tempo; }
};

struct Score {
  std::vector<Patch> patches;
  std::vector<Pattern> patterns;
  std::vector<Track> tracks;

  // The track of that name, or null.
  const Track* track(const std::string& name) const;
};

} // namespace mw::music
