/*
 * Spells a track's form out as one list of notes timed in beats. arrange() walks the form section
 * by section and part by part; chord patterns get their pitches from voiced(), the other pitched
 * ones from pitchOf(). When a section comes again, vary() may change a melodic note, and addFill()
 * leads drum parts with some variation out of a section. Both draw from the generator arrange()
 * makes for that part and that time round, so the order of the draws is part of the result. A
 * final sort merges the parts, which are written one after another.
 */
#include "music/arrangement.h"

#include "music/dsp.h"

#include <algorithm>
#include <cmath>

namespace mw::music {
namespace {

bool isDrum(const Tone tone) {
  // Relies on the order of Tone: Kick and whatever comes after it count as drums.
  return tone >= Tone::Kick;
}

// The interval of a second, fourth or sixth above the chord's root, as the key has it.
int scaleStepAbove(const Chord& chord, const Track& track, const int steps, const int otherwise) {
  // The 12 keeps the remainder from going negative when the root lies below the tonic: root 2 and
  // tonic 9 give 5.
  const int fromTonic = (chord.root - track.tonic + 12) % 12;
  const auto found = std::find(track.scale.begin(), track.scale.end(), fromTonic);
  if (found == track.scale.end()) {
    // A root outside the key has no place in the scale to count from, so the caller's fixed
    // interval in semitones stands in.
    return otherwise;
  }
  const auto at = static_cast<std::size_t>(found - track.scale.begin());
  // Wraps past the seventh note of the scale. In a major key with the chord on the fifth (7, at
  // index 4), five steps up is index 9 % 7 = 2, the pitch 4, and (4 - 7 + 12) % 12 = 9 semitones.
  const int above = track.scale[(at + static_cast<std::size_t>(steps)) % 7];
  return (above - fromTonic + 12) % 12;
}

bool inChord(const Chord& chord, const int pitch) {
  // The second remainder is for pitches below the root: -1 % 12 is -1 in C++, and becomes 11 here.
  const int pc = ((pitch - chord.root) % 12 + 12) % 12;
  return std::any_of(chord.tones.begin(), chord.tones.end(),
                     [pc](const int tone) { return tone % 12 == pc; });
}

// The chord's tones in the register from `base`, none more than a tenth above it.
std::vector<int> voiced(const Chord& chord, const int base) {
  std::vector<int> pitches;
  for (const int tone : chord.tones) {
    // A root of 9 with a tone of 10 lands 19 above the base and drops an octave to 7.
    int p = base + chord.root + tone;
    while (p > base + 16) {
      p -= 12;
    }
    // Dropping an octave can put two tones on one pitch (root 4 with tones 2 and 14 gives 6
    // twice), which would sound that pitch double.
    if (std::find(pitches.begin(), pitches.end(), p) == pitches.end()) {
      pitches.push_back(p);
    }
  }
  std::sort(pitches.begin(), pitches.end());
  return pitches;
}

// A pattern step as written, before it becomes a pitch, so that vary() can move it by degrees
// instead of semitones.
struct Placed {
  int degree;
  int octave;
  int accidental;
};

int pitchOf(const PatternKind kind, const Chord& chord, const Track& track, const Placed& p,
            const int base) {
  // Chord patterns never come here: arrange() voices them whole before it asks for a single pitch.
  const int pitch = kind == PatternKind::Tones ? chordDegree(chord, track, p.degree, base)
                                               : keyDegree(track, p.degree, base);
  return pitch + p.accidental + 12 * p.octave;
}

// A note of a section that came before, changed the way a player would on a second time
// round: a neighbour that fits the chord, an octave, a passing note, or a rest.
void vary(std::vector<Note>& out, Note note, const Placed& written, const PatternKind kind,
          const Chord& chord, const Track& track, const int base, const double stepBeats,
          Generator& dice) {
  // One draw picks the change: 40% a neighbour, 20% an octave, 25% a passing note, the rest a
  // rest. A note under two steps long cannot be split, so its passing-note share turns into rests
  // as well.
  const float choice = dice.unit();
  if (choice < 0.4f) {
    std::vector<int> fitting;
    for (const int by : {-2, -1, 1, 2}) {
      const Placed moved{written.degree + by, written.octave, 0};
      if (moved.degree >= 1 && moved.degree <= 15 &&
          inChord(chord, pitchOf(kind, chord, track, moved, base))) {
        fitting.push_back(by);
      }
    }
    // With no neighbour in the chord, a step either way will do. Both ways draw one number, and
    // the clamp below may leave a note at degree 1 or 15 where it was.
    const int by = fitting.empty()
                       ? (dice.unit() < 0.5f ? -1 : 1)
                       : fitting[dice.below(static_cast<std::uint32_t>(fitting.size()))];
    const Placed moved{std::clamp(written.degree + by, 1, 15), written.octave, 0};
    note.pitch = pitchOf(kind, chord, track, moved, base);
    out.push_back(note);
  } else if (choice < 0.6f) {
    // Goes towards the middle of the register: with a base of 60, 73 rises to 85 and 74 falls to
    // 62.
    note.pitch += note.pitch < base + 14 ? 12 : -12;
    out.push_back(note);
  } else if (choice < 0.85f && note.length >= 2 * stepBeats) {
    // The first half as written, then a step towards the next chord tone.
    const double half = std::floor(note.length / stepBeats / 2) * stepBeats;
    // Copied before the note is shortened, so that it starts from the full length. A note of three
    // steps splits into one step as written and two of passing note.
    Note passing = note;
    note.length = half;
    out.push_back(note);
    passing.beat += half;
    passing.length -= half;
    passing.velocity *= 0.85f;
    const Placed moved{std::clamp(written.degree + (dice.unit() < 0.5f ? -1 : 1), 1, 15),
                       written.octave, 0};
    passing.pitch = pitchOf(kind, chord, track, moved, base);
    out.push_back(passing);
  } else if (note.beat != std::floor(note.beat / kBeatsPerBar) * kBeatsPerBar) {
    // A rest, but never on a bar's first beat, which holds the line together.
  } else {
    out.push_back(note);
  }
}

// The last bar of a section leads into the next: a drum fills its last beat, a different
// handful of sixteenths each time.
void addFill(std::vector<Note>& out, const Note& like, const double lastBar, const float amount,
             Generator& dice) {
  const double start = lastBar + 3;
  for (int s = 0; s < 4; ++s) {
    if (dice.unit() < amount) {
      Note hit = like;
      hit.beat = start + 0.25 * s;
      hit.length = 0.25;
      // Each hit is louder than the one before: 0.45, 0.6, 0.75, 0.9.
      hit.velocity = 0.45f + 0.15f * static_cast<float>(s);
      out.push_back(hit);
    }
  }
}

} // namespace

int chordDegree(const Chord& chord, const Track& track, const int degree, const int base) {
  // Degrees count from 1 and run on into higher octaves: 10 gives d = 9, so octave 1 and case 2,
  // the third an octave up.
  const int d = degree - 1;
  const int octave = d / 7;
  int interval = 0;
  switch (d % 7) {
  case 0:
    // Only degree 1 takes the bass, which may differ from the root; degree 8 is the root an octave
    // up.
    if (octave == 0) {
      return base + chord.bass;
    }
    break;
  case 1:
    interval = scaleStepAbove(chord, track, 1, 2);
    break;
  case 2:
    interval = chord.third();
    break;
  case 3:
    interval = scaleStepAbove(chord, track, 3, 5);
    break;
  case 4:
    interval = chord.fifth();
    break;
  case 5:
    interval = scaleStepAbove(chord, track, 5, 9);
    break;
  default:
    interval = chord.seventh();
    break;
  }
  return base + chord.root + interval + 12 * octave;
}

int keyDegree(const Track& track, const int degree, const int base) {
  // The degree must be at least 1, since a negative remainder cannot index the scale. Degree 9 is
  // the scale's second note plus 12.
  const int d = degree - 1;
  return base + track.tonic + track.scale[static_cast<std::size_t>(d % 7)] + 12 * (d / 7);
}

Arrangement arrange(const Score& score, const Track& track) {
  Arrangement result;
  const std::uint64_t trackSeed = hashOf(track.name);
  std::vector<int> occurrences(track.sections.size(), 0);
  double barStart = 0; // in beats
  for (std::size_t entry = 0; entry < track.form.size(); ++entry) {
    if (entry == track.loopFrom) {
      result.loopBeat = barStart;
    }
    const std::size_t sectionIndex = track.form[entry];
    const Section& section = track.sections[sectionIndex];
    // Counted per section, not per form entry: 0 the first time a section is heard, which plays it
    // as written.
    const int occurrence = occurrences[sectionIndex]++;
    for (const SectionPart& played : section.parts) {
      const Part& part = track.parts[played.part];
      const Patch& patch = score.patches[part.patch];
      // Octave 4 starts at MIDI note 60.
      const int base = 12 * (part.octave + 1);
      // The count of earlier times goes into the seed too, so each return varies differently. With
      // a generator of its own, a part's draws do not shift when another part changes.
      Generator dice(mixed(mixed(mixed(trackSeed, hashOf(part.name)), hashOf(section.name)),
                           static_cast<std::uint64_t>(occurrence)));
      int bar = 0;
      // Goes round the part's patterns until the section is full, and cuts the last one short if
      // need be. It needs at least one pattern, and patterns of at least one bar, to come to an
      // end.
      for (std::size_t turn = 0; bar < section.bars; ++turn) {
        const Pattern& pattern = score.patterns[played.patterns[turn % played.patterns.size()]];
        const double stepBeats = static_cast<double>(kBeatsPerBar) / pattern.stepsPerBar;
        for (int pb = 0; pb < pattern.bars() && bar < section.bars; ++pb, ++bar) {
          for (int st = 0; st < pattern.stepsPerBar; ++st) {
            const std::size_t at = static_cast<std::size_t>(pb * pattern.stepsPerBar + st);
            const Step& step = pattern.steps[at];
            if (step.kind != Step::Kind::Note) {
              continue;
            }
            // Holds are counted across bar lines but not past the pattern's end: a note and two
            // holds last three steps.
            std::size_t held = 1;
            while (at + held < pattern.steps.size() &&
                   pattern.steps[at + held].kind == Step::Kind::Hold) {
              ++held;
            }
            const double inBar = st * stepBeats;
            const std::array<Chord, 2>& chords = section.chords[static_cast<std::size_t>(bar)];
            const Chord& chord = chords[inBar >= 2 ? 1 : 0];
            Note note;
            note.beat = barStart + bar * kBeatsPerBar + inBar;
            const double inBeat = inBar - std::floor(inBar);
            // Swing delays just the off sixteenths: at 0.5 they come an eighth of a beat late.
            // Steps of a third of a beat never match and stay straight.
            if (inBeat == 0.25 || inBeat == 0.75) {
              note.beat += track.swing * 0.25;
            }
            note.length = static_cast<double>(held) * stepBeats;
            // Up to 8% louder or softer. This draw comes before the one for the shift and any for
            // vary(); another order would give every seeded track different notes.
            note.velocity = step.velocity * (1 + 0.08f * dice.signedUnit());
            note.shift = track.humanise * dice.signedUnit();
            note.part = played.part;
            if (isDrum(patch.tone)) {
              result.notes.push_back(note);
              continue;
            }
            if (pattern.kind == PatternKind::Chord) {
              for (const int pitch : voiced(chord, base)) {
                note.pitch = pitch;
                result.notes.push_back(note);
              }
              continue;
            }
            const Placed written{step.degree, step.octave, step.accidental};
            note.pitch = pitchOf(pattern.kind, chord, track, written, base);
            // The first time round draws nothing here, because the test on the count comes first.
            if (occurrence > 0 && dice.unit() < part.vary) {
              vary(result.notes, note, written, pattern.kind, chord, track, base, stepBeats, dice);
            } else {
              result.notes.push_back(note);
            }
          }
        }
      }
      if (isDrum(patch.tone) && part.vary > 0) {
        Note hit;
        hit.part = played.part;
        addFill(result.notes, hit, barStart + (section.bars - 1) * kBeatsPerBar, part.vary, dice);
      }
    }
    barStart += section.bars * kBeatsPerBar;
  }
  result.endBeat = barStart;
  // Stable, so that notes on the same beat keep the order they were written in and the result
  // stays the same on every platform.
  std::stable_sort(result.notes.begin(), result.notes.end(),
                   [](const Note& a, const Note& b) { return a.beat < b.beat; });
  return result;
}

} // namespace mw::music
