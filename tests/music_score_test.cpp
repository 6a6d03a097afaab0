/*
 * Tests the way from score text to notes: the parser, the mapping of degrees to pitches, the
 * arrangement, and the score the game ships with. Parser and arrangement cases start from one
 * small valid score, `kGood`, and swap a single piece of its text, so each result can be traced to
 * that change. The shipped score is then arranged and its loops compared with shifted copies of
 * themselves to show that they do not repeat early. Beats are counted four to a bar throughout.
 */
#include "music/arrangement.h"
#include "music_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace mw {
namespace {

using music::Chord;
using music::Note;
using music::PatternKind;
using music::Step;

// A small score that every case below breaks in one place.
constexpr const char* kGood = R"(patch keys keys gain=0.3
patch kick kick
pattern comp chord /4 x - x .
pattern line melody /8 1 3 5 #4' | b7, - . 8!
pattern beat hits x . . . X . o .  x . . . x . . .
track song loop
tempo 100
key A minor
layers bed drive
part piano keys bed octave=4
part drums kick drive
section verse 2
chords Am7 F/A
play piano comp line
play drums beat
form verse |: verse
)";

// Replaces the first occurrence only, so `what` must be long enough to hit the intended line. If
// it is not found, the check fails and the text comes back unchanged, which keeps a stale case
// from passing unnoticed.
std::string replaced(const std::string& from, const std::string& what, const std::string& with) {
  std::string text = from;
  const std::size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

TEST(ScoreParserTest, AGoodScoreReadsIntoItsParts) {
  const music::Score score = scoreOf(kGood);
  ASSERT_EQ(score.tracks.size(), 1u);
  const music::Track& song = score.tracks[0];
  EXPECT_EQ(song.tempo, 100);
  // Pitch classes count semitones up from C, so A is 9. The scale below holds semitones above that
  // tonic.
  EXPECT_EQ(song.tonic, 9);
  EXPECT_EQ(song.scale, (std::array<int, 7>{0, 2, 3, 5, 7, 8, 10}));
  EXPECT_EQ(song.layers, (std::vector<std::string>{"bed", "drive"}));
  EXPECT_EQ(song.parts[1].layer, 1u);
  // The form names the same section twice, so index 0 appears twice, and `|:` before the second
  // entry makes the loop start at entry 1.
  EXPECT_EQ(song.form, (std::vector<std::size_t>{0, 0}));
  EXPECT_EQ(song.loopFrom, 1u);
  // The first index is the bar. A single chord fills its whole bar, so `chords[1][0]` and
  // `chords[1][1]` are both F/A.
  const Chord& am7 = song.sections[0].chords[0][0];
  EXPECT_EQ(am7.root, 9);
  // Tones are semitones above the chord's root, not above C: A, C, E and G become 0, 3, 7 and 10.
  EXPECT_EQ(am7.tones, (std::vector<int>{0, 3, 7, 10}));
  const Chord& fOverA = song.sections[0].chords[1][1];
  // A slash chord keeps its root, F as 5, and stores the note after the slash apart from it, A as
  // 9.
  EXPECT_EQ(fOverA.root, 5);
  EXPECT_EQ(fOverA.bass, 9);
  EXPECT_EQ(score.patches[0].gain, 0.3f);

  // "#4'" is a sharp fourth an octave up, "b7," a flat seventh an octave down, "8!" accented;
  // the "|" between them is a bar line for the reader.
  const music::Pattern& line = score.patterns[1];
  EXPECT_EQ(line.kind, PatternKind::Melody);
  ASSERT_EQ(line.steps.size(), 8u);
  EXPECT_EQ(line.bars(), 1);
  EXPECT_EQ(std::tie(line.steps[3].degree, line.steps[3].accidental, line.steps[3].octave),
            std::make_tuple(4, 1, 1));
  EXPECT_EQ(std::tie(line.steps[4].degree, line.steps[4].accidental, line.steps[4].octave),
            std::make_tuple(7, -1, -1));
  EXPECT_EQ(line.steps[5].kind, Step::Kind::Hold);
  EXPECT_EQ(line.steps[6].kind, Step::Kind::Rest);
  EXPECT_EQ(line.steps[7].velocity, 1.0f);
  const music::Pattern& beat = score.patterns[2];
  // This pattern gives no `/n`, and its 16 steps make one bar. `X` is the accent at full velocity
  // and `o` the soft hit.
  EXPECT_EQ(beat.bars(), 1);
  EXPECT_EQ(beat.steps[4].velocity, 1.0f);
  EXPECT_EQ(beat.steps[6].velocity, 0.45f);
}

TEST(ScoreParserTest, EachMistakeIsNamedWithItsLine) {
  struct Case {
    std::string what;
    std::string with;
    // The start of the expected message. Only this many characters are compared, so a case may
    // leave out the rest of the wording but not the line number.
    std::string error;
  };
  const std::vector<Case> cases = {
      {"tempo 100", "tempo 1000", "line 7: tempo must be a number from 20 to 300, not \"1000\""},
      {"tempo 100", "tempi 100", "line 7: unknown word \"tempi\""},
      {"patch kick kick", "patch kick kicker", "line 2: no tone \"kicker\""},
      {"gain=0.3", "gian=0.3", "line 1: no setting \"gian\" here"},
      {"gain=0.3", "gain=9", "line 1: gain must be a number from 0 to 4, not \"9\""},
      {"patch kick kick", "patch keys kick", "line 2: a patch \"keys\" exists already"},
      {"x - x .", "x - x", "line 3: pattern comp has 3 steps, not whole bars of 4"},
      {"x - x .", "x - y .", "line 3: pattern comp: \"y\" is not a step"},
      {"1 3 5", "1 3 16", "line 4: pattern line: \"16\" is not a step"},
      {"/4 x", "/4 - x", "line 3: pattern comp cannot begin by holding a note"},
      {"pattern comp chord", "pattern comp chords", "line 3: no pattern kind \"chords\""},
      {"tempo 100\n", "tempo 100\n| x x\n", "line 8: a \"|\" line goes on"},
      {"track song loop\n", "tempo 90\ntrack song loop\n", "line 6: \"tempo\" belongs in a track"},
      {"track song loop", "track song forever", "line 6: a track needs a name and \"loop\""},
      {"key A minor", "key H minor", "line 8: key needs a note"},
      {"key A minor", "key A blues", "line 8: no mode \"blues\""},
      {"part piano keys bed", "part piano organ bed", "line 10: no patch \"organ\""},
      {"part piano keys bed", "part piano keys top", "line 10: the track has no layer \"top\""},
      {"octave=4", "octave=4.5", "line 10: octave must be a whole number"},
      {"chords Am7 F/A", "chords Am7", "line 12: section verse has 2 bars and 1 chords"},
      {"chords Am7 F/A", "chords Am7 F/H", "line 13: no chord \"F/H\""},
      {"chords Am7 F/A", "chords Am7 Fmaj13", "line 13: no chord \"Fmaj13\""},
      {"play drums beat", "play drum beat", "line 15: the track has no part \"drum\""},
      {"play drums beat", "play drums comp", "line 15: part drums is a drum"},
      {"play piano comp line", "play piano beat", "line 14: part piano plays notes"},
      {"play piano comp line", "play piano comp solo", "line 14: no pattern \"solo\""},
      {"section verse 2\n", "chords C\nsection verse 2\n", "line 12: \"chords\" belongs in a"},
      {"form verse |: verse", "form verse |: chorus",
       "line 16: the track has no section \"chorus\""},
      {"form verse |: verse", "form verse |: verse |: verse", "line 16: a form has one \"|:\""},
      {"form verse |: verse", "form verse |:", "line 16: \"|:\" needs a section after it"},
      {"track song loop", "track song once", "line 16: a track played once has no \"|:\""},
      {"layers bed drive", "layers bed bed", "line 9: layer \"bed\" is named twice"},
      {"form verse |: verse\n", "", "line 6: track song has no form"},
  };
  for (const Case& c : cases) {
    const music::ParsedScore parsed = music::parseScore(replaced(kGood, c.what, c.with));
    EXPECT_FALSE(parsed.score) << c.with;
    EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error) << c.with;
  }
  EXPECT_EQ(music::parseScore("# nothing but a comment").error, "line 1: the score has no track");
}

TEST(ArrangementTest, DegreesLandOnTheChordAndTheKeyInTheirRegister) {
  const music::Score score = scoreOf(kGood);
  const music::Track& song = score.tracks[0]; // A minor
  const Chord& am7 = song.sections[0].chords[0][0];
  const Chord& fOverA = song.sections[0].chords[1][0];
  struct Case {
    const Chord* chord;
    int degree;
    int pitch;
  };
  // The register starts at C4 (60): A is 69, F 65.
  const std::vector<Case> onChords = {
      {&am7, 1, 69},    {&am7, 3, 72},    {&am7, 5, 76},    {&am7, 7, 79},    {&am7, 8, 81},
      {&am7, 2, 71},    {&am7, 4, 74},    {&am7, 10, 84},   {&fOverA, 1, 69}, // the slash's bass
      {&fOverA, 3, 69}, {&fOverA, 5, 72}, {&fOverA, 8, 77},
  };
  // Chord tones count up from the root: for Am7, degree 3 is 69 + 3 = 72 and degree 10 the same
  // tone an octave up, 84. Degrees 2 and 4 are not chord tones and come from the key, B at 71 and
  // D at 74. Over F/A, degree 1 gives the slash's bass, 69, while degree 8 goes by the root, 65 +
  // 12 = 77.
  for (const Case& c : onChords) {
    EXPECT_EQ(music::chordDegree(*c.chord, song, c.degree, 60), c.pitch) << c.degree;
  }
  const std::vector<std::pair<int, int>> inKey = {{1, 69}, {3, 72}, {6, 77}, {7, 79}, {8, 81}};
  // `keyDegree` takes no chord and counts along the scale from the tonic: degree 6 is 69 + 8 = 77.
  for (const auto& [degree, pitch] : inKey) {
    EXPECT_EQ(music::keyDegree(song, degree, 60), pitch) << degree;
  }
}

// The notes of a part in one pass through a section, where they fall in it.
std::vector<std::pair<double, int>> passOf(const music::Arrangement& a, const std::size_t part,
                                           const double from, const double to) {
  std::vector<std::pair<double, int>> notes;
  for (const Note& n : a.notes) {
    // The range is half open, so a note on the border between two passes belongs to the later one
    // alone. Taking `from` off the beat lets passes be compared directly.
    if (n.part == part && n.beat >= from && n.beat < to) {
      notes.emplace_back(n.beat - from, n.pitch);
    }
  }
  return notes;
}

TEST(ArrangementTest, ASectionThatComesAgainVariesOnlyThePartsThatAskForIt) {
  std::string text =
      replaced(kGood, "part piano keys bed octave=4", "part piano keys bed octave=4 vary=0.6");
  text = replaced(text, "form verse |: verse", "form verse verse verse verse");
  // The new form has no `|:`, so the track becomes one that is played once.
  text = replaced(text, "track song loop", "track song once");
  const music::Score score = scoreOf(text);
  const music::Arrangement a = music::arrange(score, score.tracks[0]);
  // Four passes of two bars at four beats each make 32 beats, so each pass below spans 8.
  ASSERT_EQ(a.endBeat, 32);
  const auto piano = [&](const int pass) { return passOf(a, 0, 8.0 * pass, 8.0 * pass + 8); };
  const auto drums = [&](const int pass) { return passOf(a, 1, 8.0 * pass, 8.0 * pass + 8); };
  // The first time as written; then every pass its own.
  EXPECT_NE(piano(1), piano(0));
  EXPECT_NE(piano(2), piano(1));
  EXPECT_NE(piano(3), piano(2));
  // The drums have no `vary` setting, so their passes must match exactly.
  EXPECT_EQ(drums(1), drums(0));
  EXPECT_EQ(drums(3), drums(0));
  // The same score arranges the same way.
  const music::Arrangement again = music::arrange(score, score.tracks[0]);
  // The loop below indexes both lists together, so the test stops here if their lengths differ.
  ASSERT_EQ(again.notes.size(), a.notes.size());
  for (std::size_t i = 0; i < a.notes.size(); ++i) {
    // Velocity is compared as well, so any variation must come out the same on every run and not
    // only pick the same notes.
    EXPECT_EQ(std::tie(again.notes[i].beat, again.notes[i].pitch, again.notes[i].velocity),
              std::tie(a.notes[i].beat, a.notes[i].pitch, a.notes[i].velocity));
  }
}

// What a listener would call the same note: where it falls in the loop, its part, pitch and
// length, whatever its touch.
using Heard = std::tuple<long, std::size_t, int, long>;

// Gives the loop's notes as they would fall if it were moved by `shift` beats and wrapped round.
// In a loop of 8 beats, a note 6 beats in and moved by 4 lands on fmod(10, 8) = 2. A multiset
// ignores order but still counts notes that coincide.
std::multiset<Heard> loopNotes(const music::Arrangement& a, const double shift,
                               const double loopBeats) {
  std::multiset<Heard> notes;
  for (const Note& n : a.notes) {
    // Notes of the intro sound only once and do not belong to the loop.
    if (n.beat < a.loopBeat) {
      continue;
    }
    const double at = std::fmod(n.beat - a.loopBeat + shift, loopBeats);
    // Times are rounded to 1/96 of a beat, so small floating-point differences after the shift do
    // not make equal notes look different.
    notes.insert({std::lround(at * 96), n.part, n.pitch, std::lround(n.length * 96)});
  }
  return notes;
}

TEST(GameScoreTest, EachLoopRepeatsOnlyAfterTwoMinutesOrMore) {
  const music::Score score = gameScore();
  for (const char* name : {"menu", "match", "extra"}) {
    const music::Track* track = score.track(name);
    ASSERT_NE(track, nullptr) << name;
    ASSERT_TRUE(track->loops) << name;
    // Counts the bars from the loop's start only. At a tempo of 100, for example, a bar lasts 2.4
    // s and 120 s would take 50 bars.
    const int bars = track->bars(track->loopFrom);
    EXPECT_GE(bars * track->secondsPerBar(), 120) << name;
    // Moved by any whole number of bars short of a turn, the loop's notes are not the loop's
    // notes: nothing in it comes back sooner.
    const music::Arrangement a = music::arrange(score, *track);
    const double loopBeats = a.endBeat - a.loopBeat;
    const std::multiset<Heard> original = loopNotes(a, 0, loopBeats);
    // A shift by the whole loop must change nothing. This proves the comparison itself, without
    // which the inequalities below would mean little.
    EXPECT_EQ(loopNotes(a, loopBeats, loopBeats), original) << name << ": a whole turn";
    for (int by = 1; by < bars; ++by) {
      EXPECT_NE(loopNotes(a, by * music::kBeatsPerBar, loopBeats), original)
          << name << " comes back after " << by << " bars";
    }
  }
}

TEST(GameScoreTest, TheTracksAndStingsTheGameNamesAreThereWithTheirLayers) {
  const music::Score score = gameScore();
  const std::vector<std::string> layers = {"bed", "pulse", "drive"};
  for (const char* name : {"menu", "match", "extra"}) {
    ASSERT_NE(score.track(name), nullptr) << name;
    // Vectors compare in order, so the layers must be these three in just this sequence.
    EXPECT_EQ(score.track(name)->layers, layers) << name;
  }
  for (const char* name : {"sting_wave", "sting_over"}) {
    ASSERT_NE(score.track(name), nullptr) << name;
    EXPECT_FALSE(score.track(name)->loops) << name;
  }
}

} // namespace
} // namespace mw
