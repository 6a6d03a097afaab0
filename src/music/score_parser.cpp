/*
 * Turns the text of a score into patches, patterns and tracks, or into its first error with a line
 * number. One pass cuts each line into words; the first word picks a handler and the rest are its
 * arguments. Names become indexes as they are read, so whatever a line refers to has to stand
 * above it. Patterns, sections and tracks stay open over several lines, and their totals are
 * checked when a later keyword or the end of the text closes them. An error stops the reading, and
 * no partly read score comes out.
 */
#include "music/score_parser.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace mw::music {
namespace {

// Ties the word a patch line uses to its tone; the match is exact, so case counts.
struct ToneName {
  std::string_view name;
  Tone tone;
};

constexpr std::array<ToneName, 12> kTones = {{{"pad", Tone::Pad},
                                              {"keys", Tone::Keys},
                                              {"pluck", Tone::Pluck},
                                              {"bass", Tone::Bass},
                                              {"lead", Tone::Lead},
                                              {"kick", Tone::Kick},
                                              {"snare", Tone::Snare},
                                              {"hat", Tone::Hat},
                                              {"clap", Tone::Clap},
                                              {"shaker", Tone::Shaker},
                                              {"tom", Tone::Tom},
                                              {"crash", Tone::Crash}}};

// Relies on the order of the Tone enum: the drums are Kick and all that follow it. A pitched tone
// added after Kick would be taken for a drum, and `play` would then refuse it anything but hits
// patterns.
bool isDrum(const Tone tone) {
  return tone >= Tone::Kick;
}

// Where each tone starts before its settings: a sound that works as it is.
Patch defaultPatch(const Tone tone) {
  // A field that a case leaves alone keeps the initialiser from Patch. So keys, pluck and the
  // drums have sustain 0, and a kick has a cutoff of 2000 Hz even though its case names none.
  Patch p;
  p.tone = tone;
  switch (tone) {
  case Tone::Pad:
    p.gain = 0.2f;
    p.width = 0.7f;
    p.attack = 0.6f;
    p.decay = 1;
    p.sustain = 0.8f;
    p.release = 1.2f;
    p.cutoff = 1800;
    p.resonance = 0.15f;
    p.detune = 9;
    p.reverb = 0.45f;
    break;
  case Tone::Keys:
    p.gain = 0.3f;
    p.attack = 0.003f;
    p.decay = 0.7f;
    p.release = 0.3f;
    p.ratio = 2;
    p.index = 1.2f;
    p.reverb = 0.3f;
    break;
  case Tone::Pluck:
    p.gain = 0.35f;
    p.decay = 1.5f;
    p.release = 0.08f;
    p.cutoff = 4000;
    p.reverb = 0.25f;
    break;
  case Tone::Bass:
    p.gain = 0.45f;
    p.attack = 0.004f;
    p.decay = 0.25f;
    p.sustain = 0.7f;
    p.release = 0.08f;
    p.cutoff = 500;
    p.resonance = 0.25f;
    p.sweep = 1.5f;
    p.reverb = 0.05f;
    break;
  case Tone::Lead:
    p.gain = 0.22f;
    p.attack = 0.01f;
    p.decay = 0.3f;
    p.sustain = 0.7f;
    p.release = 0.15f;
    p.cutoff = 2600;
    p.vibrato = 12;
    p.reverb = 0.3f;
    p.echo = 0.25f;
    break;
  case Tone::Kick:
    p.gain = 0.7f;
    p.decay = 0.25f;
    p.sweep = 2;
    p.pitch = 52;
    p.reverb = 0.03f;
    break;
  case Tone::Snare:
    p.gain = 0.35f;
    p.decay = 0.12f;
    p.cutoff = 1800;
    p.pitch = 190;
    p.reverb = 0.2f;
    break;
  case Tone::Hat:
    p.gain = 0.16f;
    p.pan = 0.2f;
    p.decay = 0.045f;
    p.cutoff = 7000;
    p.reverb = 0.1f;
    break;
  case Tone::Clap:
    p.gain = 0.3f;
    p.decay = 0.1f;
    p.cutoff = 1200;
    p.reverb = 0.3f;
    break;
  case Tone::Shaker:
    p.gain = 0.12f;
    p.pan = -0.2f;
    p.attack = 0.01f;
    p.decay = 0.05f;
    p.cutoff = 5000;
    p.reverb = 0.1f;
    break;
  case Tone::Tom:
    p.gain = 0.4f;
    p.decay = 0.3f;
    p.pitch = 110;
    p.reverb = 0.25f;
    break;
  case Tone::Crash:
    p.gain = 0.15f;
    p.decay = 1.2f;
    p.cutoff = 4500;
    p.reverb = 0.3f;
    break;
  }
  return p;
}

// One NAME=VALUE of a patch line. The member pointer lets a single constant table serve every
// patch: it names a field of Patch without being bound to an object until `patch` applies it to
// one.
struct Setting {
  std::string_view name;
  float Patch::*field;
  float low;
  float high;
};

// The limits are the parser's only check on a patch's values. The defaults are not run through
// them, so a default changed in defaultPatch has to be kept within its range by hand. Decay and
// release start above 0 because both are times in which a level falls by e.
constexpr std::array<Setting, 17> kPatchSettings = {{
    {"gain", &Patch::gain, 0, 4},
    {"pan", &Patch::pan, -1, 1},
    {"width", &Patch::width, 0, 1},
    {"attack", &Patch::attack, 0, 10},
    {"decay", &Patch::decay, 0.001f, 20},
    {"sustain", &Patch::sustain, 0, 1},
    {"release", &Patch::release, 0.001f, 20},
    {"cutoff", &Patch::cutoff, 20, 16000},
    {"resonance", &Patch::resonance, 0, 0.9f},
    {"sweep", &Patch::sweep, 0, 6},
    {"detune", &Patch::detune, 0, 100},
    {"ratio", &Patch::ratio, 0.125f, 16},
    {"index", &Patch::index, 0, 10},
    {"vibrato", &Patch::vibrato, 0, 100},
    {"pitch", &Patch::pitch, 20, 8000},
    {"reverb", &Patch::reverb, 0, 1},
    {"echo", &Patch::echo, 0, 1},
}};

// A mode's seven degrees in semitones above the tonic, rising from 0, in the form Track::scale
// takes over unchanged.
struct ModeName {
  std::string_view name;
  std::array<int, 7> scale;
};

constexpr std::array<ModeName, 7> kModes = {{
    {"major", {0, 2, 4, 5, 7, 9, 11}},
    {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},
    {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
    {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
}};

// What may follow a chord's root, and the tones it stands for in semitones above that root, with
// the root's own 0 first.
struct Quality {
  std::string_view suffix;
  std::vector<int> tones;
};

// Built on the first call and shared from then on, since the vectors cannot be constants. A suffix
// has to match whole, so the order of the rows does not matter and "m" never catches "m7". The
// empty suffix is the plain major chord, and 14 sets a ninth an octave above the second.
const std::vector<Quality>& qualities() {
  static const std::vector<Quality> kQualities = {
      {"", {0, 4, 7}},
      {"m", {0, 3, 7}},
      {"5", {0, 7}},
      {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},
      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},
      {"7sus4", {0, 5, 7, 10}},
      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}},
      {"9", {0, 4, 7, 10, 14}},
      {"m9", {0, 3, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}},
      {"dim", {0, 3, 6}},
      {"m7b5", {0, 3, 6, 10}},
      {"aug", {0, 4, 8}},
  };
  return kQualities;
}

// The carriage return counts as space, so lines that end in \r\n read like those that end in \n.
bool isSpace(const char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// A comment is a "#" that starts a word and is followed by a space or the line's end: "#7" is
// a sharp seventh.
std::vector<std::string_view> wordsOf(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Both sides of the "#" are tested. In `key F# minor` it follows a letter, and in `#7` a digit
    // follows it, so neither starts a comment.
    if (line[i] == '#' && (i == 0 || isSpace(line[i - 1])) &&
        (i + 1 == line.size() || isSpace(line[i + 1]))) {
      line = line.substr(0, i);
      break;
    }
  }
  // The words are views into the score's text, not copies. They live as long as that text, and
  // whatever the score keeps of them is copied into a string first.
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isSpace(line[at])) {
      ++at;
    }
    const std::size_t start = at;
    while (at < line.size() && !isSpace(line[at])) {
      ++at;
    }
    // Spaces at the end of a line leave `start` at the end with nothing after it, which must not
    // become an empty word: the handlers read w[0] and count words.
    if (at > start) {
      words.push_back(line.substr(start, at - start));
    }
  }
  return words;
}

// A plain decimal: an optional sign, digits, an optional point and more digits. Read by hand
// so that every platform reads the same bits.
std::optional<double> number(const std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    negative = text[at] == '-';
    ++at;
  }
  double whole = 0;
  double fraction = 0;
  double scale = 1;
  bool digits = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    // A second point fails this test and the digit test too, so "1.2.3" is no number. Exponents,
    // "inf" and "nan" end the same way.
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        // Each digit after the point weighs a tenth of the one before: "2.25" gives whole 2, then
        // 2 * 0.1 and 5 * 0.01, together 2.25.
        scale /= 10;
        fraction += (c - '0') * scale;
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  // A sign or a point alone has no digit and is refused, while "5." and ".5" both pass.
  if (!digits) {
    return std::nullopt;
  }
  const double value = whole + fraction;
  return negative ? -value : value;
}

// Reads a note name from the start of `name` and sets `used` to the characters it took, 1 or 2,
// leaving the rest to the caller. A caller that wants nothing else there has to compare `used`
// with the length. On failure `used` is left as it was.
std::optional<int> pitchClass(const std::string_view name, std::size_t& used) {
  static constexpr std::array<int, 7> kNatural = {9, 11, 0, 2, 4, 5, 7}; // A .. G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') {
    return std::nullopt;
  }
  int pc = kNatural[static_cast<std::size_t>(name[0] - 'A')];
  used = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
    pc += name[1] == '#' ? 1 : -1;
    used = 2;
  }
  // The 12 is added before the remainder because C++ keeps a negative sign: Cb is 0 - 1 = -1 and
  // becomes 11, while B# is 12 and wraps to 0.
  return (pc + 12) % 12;
}

// Takes the root off the front, then the bass off the back, so that a bare suffix is left to look
// up. For "Am7/G" the root is 9, the rest "m7/G", the bass 7 and the suffix "m7", which gives the
// tones 0, 3, 7, 10.
std::optional<Chord> chordNamed(std::string_view name) {
  std::size_t used = 0;
  const std::optional<int> root = pitchClass(name, used);
  if (!root) {
    return std::nullopt;
  }
  name.remove_prefix(used);
  Chord chord;
  chord.root = *root;
  chord.bass = *root;
  const std::size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    std::size_t bassUsed = 0;
    const std::optional<int> bass = pitchClass(name.substr(slash + 1), bassUsed);
    // The bass has to fill everything after the slash: "C/Gm" uses one of two characters and is
    // refused.
    if (!bass || bassUsed != name.size() - slash - 1) {
      return std::nullopt;
    }
    chord.bass = *bass;
    name = name.substr(0, slash);
  }
  for (const Quality& q : qualities()) {
    if (q.suffix == name) {
      chord.tones = q.tones;
      return chord;
    }
  }
  return std::nullopt;
}

// Reads one word of a pattern. Rests and holds are the same in every kind; after that, chord and
// hits patterns know only three strengths of stroke, while tones and melody patterns take a degree
// with its marks. Nothing comes back for a word that does not fit the kind.
std::optional<Step> stepNamed(std::string_view word, const PatternKind kind) {
  Step step;
  if (word == ".") {
    // A fresh Step is a rest already.
    return step;
  }
  if (word == "-") {
    step.kind = Step::Kind::Hold;
    return step;
  }
  step.kind = Step::Kind::Note;
  if (kind == PatternKind::Chord || kind == PatternKind::Hits) {
    if (word == "x") {
      return step;
    }
    if (word == "X") {
      step.velocity = 1;
      return step;
    }
    if (word == "o") {
      step.velocity = 0.45f;
      return step;
    }
    return std::nullopt;
  }
  // The marks come off from the outside in: the strength at the end, the accidental at the front,
  // then digits, and octave marks last. "#7'!" gives velocity 1, accidental 1, degree 7 and octave
  // 1. The strength has to go first, or the octave loop would meet it and refuse the word.
  if (!word.empty() && (word.back() == '!' || word.back() == '?')) {
    step.velocity = word.back() == '!' ? 1.0f : 0.5f;
    word.remove_suffix(1);
  }
  if (!word.empty() && (word[0] == '#' || word[0] == 'b')) {
    step.accidental = word[0] == '#' ? 1 : -1;
    word.remove_prefix(1);
  }
  int degree = 0;
  std::size_t at = 0;
  // Two digits at most, which keeps `degree` small however long the word is. In "123" the 3 is
  // left over and the octave loop refuses it.
  while (at < word.size() && word[at] >= '0' && word[at] <= '9' && at < 2) {
    degree = degree * 10 + (word[at] - '0');
    ++at;
  }
  // With `at` still 0 there was no digit, as in a word of marks alone. Degrees above 7 reach into
  // the next octave, up to 15, two octaves above the first.
  if (at == 0 || degree < 1 || degree > 15) {
    return std::nullopt;
  }
  for (; at < word.size(); ++at) {
    if (word[at] == '\'') {
      ++step.octave;
    } else if (word[at] == ',') {
      --step.octave;
    } else {
      return std::nullopt;
    }
  }
  step.degree = degree;
  return step;
}

// A limit as the score would write it: 0.05, 20, -1.
std::string plain(const double value) {
  // std::to_string writes six decimals, so 0.05 arrives as "0.050000" and 20 as "20.000000". The
  // point stops the loop before it reaches the zeros of the whole part, and is then dropped itself
  // if nothing follows it.
  std::string text = std::to_string(value);
  while (text.back() == '0') {
    text.pop_back();
  }
  if (text.back() == '.') {
    text.pop_back();
  }
  return text;
}

std::string quoted(const std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Holds the score as it grows and what is open in it: a pattern, a section, a track. The handlers
// report through `fail` and return; they may leave half-made entries behind, because `run` hands
// out the score only when there was no error. An object reads one text.
class Parser {
public:
  ParsedScore run(const std::string_view text) {
    std::size_t at = 0;
    // `at` may equal the size, which reads the empty line after a final newline, or the single
    // line of an empty text. From there `end` is the size and `at` goes past it, which ends the
    // loop.
    while (at <= text.size() && error_.empty()) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      // Counted before the line is read, and for blank lines too, so that messages count from 1 as
      // an editor does.
      ++line_;
      const std::vector<std::string_view> words = wordsOf(text.substr(at, end - at));
      if (!words.empty()) {
        statement(words);
      }
      at = end + 1;
    }
    // No keyword follows the last line to close what is still open, so it is closed here. Without
    // this, a last pattern, section or track would go unchecked.
    if (error_.empty()) {
      finishPattern();
      finishTrack();
    }
    if (error_.empty() && score_.tracks.empty()) {
      fail(1, "the score has no track");
    }
    if (!error_.empty()) {
      return {std::nullopt, error_};
    }
    return {std::move(score_), {}};
  }

private:
  void fail(const int line, const std::string& message) {
    // The first error stays. Later ones are often its consequences, and a handler may call `fail`
    // again before it returns to the loop that stops the reading.
    if (error_.empty()) {
      error_ = "line " + std::to_string(line) + ": " + message;
    }
  }
  void fail(const std::string& message) { fail(line_, message); }

  // Chooses the handler by the line's first word. `w` is never empty here: `run` leaves out lines
  // without words.
  void statement(const std::vector<std::string_view>& w) {
    const std::string_view keyword = w[0];
    // Only a "|" line goes on with a pattern; any other keyword closes it, even one that then
    // turns out to be unknown.
    if (keyword != "|") {
      finishPattern();
    }
    if (keyword == "patch") {
      patch(w);
    } else if (keyword == "pattern") {
      pattern(w);
    } else if (keyword == "|") {
      continuePattern(w);
    } else if (keyword == "track") {
      // This test divides the chain: the keywords above it work without a track, while each branch
      // below it reads through `track_`. A new keyword that needs the track has to go below.
      track(w);
    } else if (track_ == nullptr) {
      fail(quoted(keyword) + " belongs in a track, and no track has begun");
    } else if (keyword == "tempo") {
      // On a bad value numberIn still returns its lower limit, so the field stays in range until
      // the error ends the reading.
      track_->tempo = numberIn(w, 1, 20, 300, "tempo");
    } else if (keyword == "key") {
      key(w);
    } else if (keyword == "swing") {
      track_->swing = static_cast<float>(numberIn(w, 1, 0, 0.9, "swing"));
    } else if (keyword == "humanise") {
      track_->humanise = static_cast<float>(numberIn(w, 1, 0, 0.05, "humanise"));
    } else if (keyword == "gain") {
      track_->gain = static_cast<float>(numberIn(w, 1, 0, 4, "gain"));
    } else if (keyword == "reverb") {
      // The pointers reach straight into the open track. A setting that is not named keeps its
      // value.
      settings(w, 1,
               {{"size", &track_->reverb.size, 0, 0.98f},
                {"damping", &track_->reverb.damping, 0, 1},
                {"level", &track_->reverb.level, 0, 4}});
    } else if (keyword == "echo") {
      settings(w, 1,
               {{"beats", &track_->echo.beats, 0.125f, 4},
                {"feedback", &track_->echo.feedback, 0, 0.9f},
                {"level", &track_->echo.level, 0, 4}});
    } else if (keyword == "layers") {
      layers(w);
    } else if (keyword == "part") {
      part(w);
    } else if (keyword == "section") {
      section(w);
    } else if (keyword == "chords") {
      chords(w);
    } else if (keyword == "play") {
      play(w);
    } else if (keyword == "form") {
      form(w);
    } else {
      fail("unknown word " + quoted(keyword));
    }
  }

  // `least` counts the keyword too: a patch line needs 3 words for a name and a tone. More words
  // are not refused here, as many handlers take a list.
  bool count(const std::vector<std::string_view>& w, const std::size_t least,
             const std::string& usage) {
    if (w.size() < least) {
      fail(quoted(w[0]) + " needs " + usage);
      return false;
    }
    return true;
  }

  // Reads the line's one number at word `at`, which also has to be the last word, so a stray extra
  // word is an error.
  double numberIn(const std::vector<std::string_view>& w, const std::size_t at, const double low,
                  const double high, const std::string& what) {
    if (w.size() != at + 1) {
      fail(what + " takes one number");
      return low;
    }
    const std::optional<double> value = number(w[at]);
    if (!value || *value < low || *value > high) {
      fail(what + " must be a number from " + plain(low) + " to " + plain(high) + ", not " +
           quoted(w[at]));
      return low;
    }
    return *value;
  }

  // A setting bound to the very float it will write, unlike Setting, which only names a field of
  // Patch. The object behind `field` has to stay in place until `settings` returns.
  struct Named {
    std::string_view name;
    float* field;
    float low;
    float high;
  };

  // NAME=VALUE words from `from` on, each one of `known`.
  void settings(const std::vector<std::string_view>& w, const std::size_t from,
                const std::vector<Named>& known) {
    for (std::size_t i = from; i < w.size(); ++i) {
      const std::size_t equals = w[i].find('=');
      const std::string_view name = w[i].substr(0, equals);
      const auto found =
          std::find_if(known.begin(), known.end(), [&](const Named& n) { return n.name == name; });
      // Without a "=" the name is the whole word and may well be known, so the missing "=" has to
      // be tested as well: "gain" alone is refused just like an unknown name.
      if (equals == std::string_view::npos || found == known.end()) {
        std::string names;
        for (const Named& n : known) {
          names += (names.empty() ? "" : ", ") + std::string(n.name);
        }
        fail("no setting " + quoted(name) + " here (there are " + names + ")");
        return;
      }
      // Read and compared as a double, and narrowed to float only once it has passed. An empty
      // value, as in "gain=", holds no digit and fails here.
      const std::optional<double> value = number(w[i].substr(equals + 1));
      if (!value || *value < found->low || *value > found->high) {
        fail(std::string(name) + " must be a number from " + plain(found->low) + " to " +
             plain(found->high) + ", not " + quoted(w[i].substr(equals + 1)));
        return;
      }
      *found->field = static_cast<float>(*value);
    }
  }

  void patch(const std::vector<std::string_view>& w) {
    if (!count(w, 3, "a name and a tone")) {
      return;
    }
    const auto tone = std::find_if(kTones.begin(), kTones.end(),
                                   [&](const ToneName& t) { return t.name == w[2]; });
    if (tone == kTones.end()) {
      fail("no tone " + quoted(w[2]) +
           " (there are pad, keys, pluck, bass, lead, kick, snare, hat, clap, shaker, tom, crash)");
      return;
    }
    // Later lines find a patch by its name and take the first match, so a second one of the same
    // name could never be reached.
    if (findPatch(w[1])) {
      fail("a patch " + quoted(w[1]) + " exists already");
      return;
    }
    Patch p = defaultPatch(tone->tone);
    p.name = std::string(w[1]);
    // Binds the table's member pointers to the local `p`. The settings have to be applied before
    // `p` is moved into the score, since these pointers do not follow it.
    std::vector<Named> known;
    for (const Setting& s : kPatchSettings) {
      known.push_back({s.name, &(p.*s.field), s.low, s.high});
    }
    settings(w, 3, known);
    score_.patches.push_back(std::move(p));
  }

  void pattern(const std::vector<std::string_view>& w) {
    if (!count(w, 4, "a name, a kind and steps")) {
      return;
    }
    static constexpr std::array<std::pair<std::string_view, PatternKind>, 4> kKinds = {{
        {"chord", PatternKind::Chord},
        {"tones", PatternKind::Tones},
        {"melody", PatternKind::Melody},
        {"hits", PatternKind::Hits},
    }};
    const auto kind =
        std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return k.first == w[2]; });
    if (kind == kKinds.end()) {
      fail("no pattern kind " + quoted(w[2]) + " (there are chord, tones, melody, hits)");
      return;
    }
    if (findPattern(w[1])) {
      fail("a pattern " + quoted(w[1]) + " exists already");
      return;
    }
    Pattern p;
    p.name = std::string(w[1]);
    p.kind = kind->second;
    p.line = line_;
    std::size_t first = 3;
    // The steps of a bar are optional: "/8" sets 8, and otherwise Pattern's 16 stands. A "/" alone
    // is left for addSteps, which refuses it as a step.
    if (w[3].size() > 1 && w[3][0] == '/') {
      const std::optional<double> steps = number(w[3].substr(1));
      // The range is tested before the cast, because turning a double too large for int into one
      // is undefined. The last test refuses fractions: 7.5 becomes 7, which differs.
      if (!steps || *steps < 1 || *steps > 64 || *steps != static_cast<int>(*steps)) {
        fail("a bar's steps must be a whole number from 1 to 64, not " + quoted(w[3]));
        return;
      }
      p.stepsPerBar = static_cast<int>(*steps);
      first = 4;
    }
    // Goes into the score before its steps are read: addSteps writes to the last pattern there,
    // for this line and for the "|" lines that follow. The first line may therefore hold no step
    // at all, as long as later ones bring them.
    score_.patterns.push_back(std::move(p));
    continuing_ = true;
    addSteps(w, first);
  }

  void continuePattern(const std::vector<std::string_view>& w) {
    if (!continuing_) {
      fail("a \"|\" line goes on with the pattern above it, and there is none");
      return;
    }
    // Word 0 is the "|" itself.
    addSteps(w, 1);
  }

  void addSteps(const std::vector<std::string_view>& w, const std::size_t from) {
    Pattern& p = score_.patterns.back();
    for (std::size_t i = from; i < w.size(); ++i) {
      if (w[i] == "|") {
        continue; // a bar line, for the reader
      }
      const std::optional<Step> step = stepNamed(w[i], p.kind);
      if (!step) {
        fail("pattern " + p.name + ": " + quoted(w[i]) + " is not a step of a pattern" +
             (p.kind == PatternKind::Chord || p.kind == PatternKind::Hits
                  ? " of hits (., -, x, X, o)"
                  : " of degrees (., -, 1..15 with #/b before and '/, !/? after)"));
        return;
      }
      // Tested against the whole pattern, not the line: a "|" line may begin with "-" and carry on
      // from the step before it.
      if (step->kind == Step::Kind::Hold && p.steps.empty()) {
        fail("pattern " + p.name + " cannot begin by holding a note");
        return;
      }
      p.steps.push_back(*step);
    }
  }

  void track(const std::vector<std::string_view>& w) {
    // The track before is checked and let go first. Adding to the vector below may move its
    // elements, and `track_` would then point at freed memory.
    finishTrack();
    if (!error_.empty()) {
      return;
    }
    if (w.size() != 3 || (w[2] != "loop" && w[2] != "once")) {
      fail("a track needs a name and \"loop\" or \"once\"");
      return;
    }
    if (score_.track(std::string(w[1])) != nullptr) {
      fail("a track " + quoted(w[1]) + " exists already");
      return;
    }
    Track t;
    t.name = std::string(w[1]);
    t.loops = w[2] == "loop";
    t.line = line_;
    score_.tracks.push_back(std::move(t));
    // Valid until the next track is added, which happens nowhere else.
    track_ = &score_.tracks.back();
    section_ = nullptr;
    loopMarked_ = false;
  }

  void key(const std::vector<std::string_view>& w) {
    std::size_t used = 0;
    // The length is tested first so that w[1] exists when it is read; on a shorter line the empty
    // `tonic` also keeps the next test from touching it.
    const std::optional<int> tonic = w.size() == 3 ? pitchClass(w[1], used) : std::nullopt;
    // The note has to be the whole word: "Bbm" uses 2 of 3 characters and is refused, as the mode
    // is a word of its own.
    if (!tonic || used != w[1].size()) {
      fail("key needs a note (C, F#, Bb ...) and a mode");
      return;
    }
    const auto mode = std::find_if(kModes.begin(), kModes.end(),
                                   [&](const ModeName& m) { return m.name == w[2]; });
    if (mode == kModes.end()) {
      fail("no mode " + quoted(w[2]) +
           " (there are major, minor, dorian, phrygian, lydian, mixolydian, harmonic)");
      return;
    }
    track_->tonic = *tonic;
    track_->scale = mode->scale;
  }

  void layers(const std::vector<std::string_view>& w) {
    if (!count(w, 2, "at least one name")) {
      return;
    }
    // Parts store a layer's position in this list, so it is given once and whole, before the first
    // part.
    if (!track_->layers.empty()) {
      fail("the track's layers are named already");
      return;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
      if (std::find(track_->layers.begin(), track_->layers.end(), w[i]) != track_->layers.end()) {
        fail("layer " + quoted(w[i]) + " is named twice");
        return;
      }
      track_->layers.emplace_back(w[i]);
    }
  }

  void part(const std::vector<std::string_view>& w) {
    if (!count(w, 4, "a name, a patch and a layer")) {
      return;
    }
    if (findPart(w[1])) {
      fail("the track has a part " + quoted(w[1]) + " already");
      return;
    }
    // An index and not a pointer: later patch lines may move the vector's elements, but patches
    // are only ever added at its end, so the index stays right.
    const std::optional<std::size_t> patchIndex = findPatch(w[2]);
    if (!patchIndex) {
      fail("no patch " + quoted(w[2]) + " above this line");
      return;
    }
    const auto layer = std::find(track_->layers.begin(), track_->layers.end(), w[3]);
    if (layer == track_->layers.end()) {
      fail("the track has no layer " + quoted(w[3]) + " (name its layers first)");
      return;
    }
    Part p;
    p.name = std::string(w[1]);
    p.patch = *patchIndex;
    p.layer = static_cast<std::size_t>(layer - track_->layers.begin());
    p.line = line_;
    // `settings` writes floats only, so the octave is read into one and turned into an int
    // afterwards.
    float octave = 4;
    settings(w, 4, {{"octave", &octave, 0, 8}, {"gain", &p.gain, 0, 4}, {"vary", &p.vary, 0, 1}});
    // A fraction is lost on the way to int and back: 4.5 returns as 4 and is refused. The limits 0
    // to 8 keep the cast in range.
    if (octave != static_cast<float>(static_cast<int>(octave))) {
      fail("octave must be a whole number, not " + plain(octave));
      return;
    }
    p.octave = static_cast<int>(octave);
    track_->parts.push_back(std::move(p));
  }

  void section(const std::vector<std::string_view>& w) {
    // Checks the section before, and drops the pointer to it before the vector grows.
    finishSection();
    if (!error_.empty()) {
      return;
    }
    if (w.size() != 3) {
      fail("a section needs a name and its length in bars");
      return;
    }
    if (findSection(w[1])) {
      fail("the track has a section " + quoted(w[1]) + " already");
      return;
    }
    const std::optional<double> bars = number(w[2]);
    // As with a bar's steps, the range comes first so that the cast is defined.
    if (!bars || *bars < 1 || *bars > 256 || *bars != static_cast<int>(*bars)) {
      fail("a section's bars must be a whole number from 1 to 256, not " + quoted(w[2]));
      return;
    }
    Section s;
    s.name = std::string(w[1]);
    s.bars = static_cast<int>(*bars);
    s.line = line_;
    track_->sections.push_back(std::move(s));
    // Lines of chords and of `play` go to this section until another section, a form, a new track
    // or the end of the text closes it.
    section_ = &track_->sections.back();
  }

  bool inSection(const std::string_view keyword) {
    if (section_ == nullptr) {
      fail(quoted(keyword) + " belongs in a section, and no section of this track has begun");
      return false;
    }
    return true;
  }

  // Each word is one bar. Several such lines add up, and their number is compared with the
  // section's bars only when it closes.
  void chords(const std::vector<std::string_view>& w) {
    if (!inSection(w[0])) {
      return;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
      const std::size_t comma = w[i].find(',');
      const std::string_view first = w[i].substr(0, comma);
      // A bar with one chord stores it in both halves, so a reader of the section need not tell
      // the two cases apart. "Am,G" splits at the first comma; a third chord would leave "G,C" as
      // the second, which matches no suffix and is refused.
      const std::string_view second =
          comma == std::string_view::npos ? first : w[i].substr(comma + 1);
      const std::optional<Chord> a = chordNamed(first);
      const std::optional<Chord> b = chordNamed(second);
      if (!a || !b) {
        // Names the half that failed, the first if both did.
        fail("no chord " + quoted(a ? second : first) +
             " (a root C .. B with # or b, then m, 7, m7, maj7, 6, m6, sus2, sus4, 7sus4, add9, "
             "madd9, 9, m9, maj9, dim, m7b5, aug or 5, then /BASS if it has one)");
        return;
      }
      section_->chords.push_back({*a, *b});
    }
  }

  void play(const std::vector<std::string_view>& w) {
    if (!inSection(w[0]) || !count(w, 3, "a part and at least one pattern")) {
      return;
    }
    const std::optional<std::size_t> partIndex = findPart(w[1]);
    if (!partIndex) {
      fail("the track has no part " + quoted(w[1]));
      return;
    }
    // Parts hold an index into the score's patches, so the tone is two steps away.
    const bool drum = isDrum(score_.patches[track_->parts[*partIndex].patch].tone);
    SectionPart played{*partIndex, {}};
    for (std::size_t i = 2; i < w.size(); ++i) {
      const std::optional<std::size_t> p = findPattern(w[i]);
      if (!p) {
        fail("no pattern " + quoted(w[i]) + " above this line");
        return;
      }
      // Both sides are bools, and they differ exactly when a drum is given degrees or chords, or a
      // pitched part is given hits. Hits carry no pitch, and a drum takes its own from its patch.
      if ((score_.patterns[*p].kind == PatternKind::Hits) != drum) {
        fail(
            "part " + std::string(w[1]) +
            (drum ? " is a drum and plays hits patterns, not " : " plays notes, not the hits of ") +
            quoted(w[i]));
        return;
      }
      // The order on the line is the order of playing, and a pattern may be named more than once.
      played.patterns.push_back(*p);
    }
    section_->parts.push_back(std::move(played));
  }

  void form(const std::vector<std::string_view>& w) {
    // The form ends the section above it, so that section's chords are checked before it can be
    // listed.
    finishSection();
    if (!error_.empty() || !count(w, 2, "at least one section")) {
      return;
    }
    if (!track_->form.empty()) {
      fail("the track's form is given already");
      return;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "|:") {
        // The flag is needed because a mark before the first section sets `loopFrom` to 0, the
        // same value as no mark at all.
        if (loopMarked_ || !track_->loops) {
          fail(track_->loops ? "a form has one \"|:\"" : "a track played once has no \"|:\"");
          return;
        }
        loopMarked_ = true;
        // The size so far is the index of the next section to be added: in "form intro |: verse
        // chorus" it is 1, so the loop goes back to the verse and leaves out the intro.
        track_->loopFrom = track_->form.size();
        continue;
      }
      const std::optional<std::size_t> s = findSection(w[i]);
      if (!s) {
        fail("the track has no section " + quoted(w[i]) + " above this line");
        return;
      }
      track_->form.push_back(*s);
    }
    // A mark at the very end leaves `loopFrom` equal to the size, with nothing to loop to. Without
    // a mark it is 0, and the whole form repeats.
    if (track_->loopFrom >= track_->form.size()) {
      fail("\"|:\" needs a section after it");
    }
  }

  // Does nothing unless a pattern is open, so `statement` can call it before every other keyword.
  void finishPattern() {
    if (!continuing_) {
      return;
    }
    continuing_ = false;
    const Pattern& p = score_.patterns.back();
    // Pattern::bars divides the steps by stepsPerBar and drops the remainder, so a partial bar
    // must not get through: 24 steps at 16 a bar leave 8 and are refused. The message carries the
    // pattern's first line, since `line_` has moved on by now.
    if (p.steps.empty() || p.steps.size() % static_cast<std::size_t>(p.stepsPerBar) != 0) {
      fail(p.line, "pattern " + p.name + " has " + std::to_string(p.steps.size()) +
                       " steps, not whole bars of " + std::to_string(p.stepsPerBar));
    }
  }

  // Does nothing when no section is open, so a section closed by `form` is not checked again when
  // its track ends.
  void finishSection() {
    if (section_ == nullptr) {
      return;
    }
    const Section& s = *section_;
    // A bar written with two chords counts once, as one entry.
    if (static_cast<int>(s.chords.size()) != s.bars) {
      fail(s.line, "section " + s.name + " has " + std::to_string(s.bars) + " bars and " +
                       std::to_string(s.chords.size()) + " chords: give one chord a bar");
    }
    section_ = nullptr;
  }

  void finishTrack() {
    // The section goes first: its error is the more exact one, and then the track's own checks are
    // left out.
    finishSection();
    if (track_ == nullptr || !error_.empty()) {
      return;
    }
    const Track& t = *track_;
    if (t.layers.empty()) {
      fail(t.line, "track " + t.name + " names no layers");
    } else if (t.form.empty()) {
      fail(t.line, "track " + t.name + " has no form");
    }
    track_ = nullptr;
  }

  // The four lookups compare names exactly and give the position, which is what parts, sections
  // and forms store.
  std::optional<std::size_t> findPatch(const std::string_view name) const {
    for (std::size_t i = 0; i < score_.patches.size(); ++i) {
      if (score_.patches[i].name == name) {
        return i;
      }
    }
    return std::nullopt;
  }

  std::optional<std::size_t> findPattern(const std::string_view name) const {
    for (std::size_t i = 0; i < score_.patterns.size(); ++i) {
      if (score_.patterns[i].name == name) {
        return i;
      }
    }
    return std::nullopt;
  }

  // Reads through `track_`, as findSection does, so both may be called only while a track is open.
  // Names of parts and sections therefore have to differ within one track only.
  std::optional<std::size_t> findPart(const std::string_view name) const {
    for (std::size_t i = 0; i < track_->parts.size(); ++i) {
      if (track_->parts[i].name == name) {
        return i;
      }
    }
    return std::nullopt;
  }

  std::optional<std::size_t> findSection(const std::string_view name) const {
    for (std::size_t i = 0; i < track_->sections.size(); ++i) {
      if (track_->sections[i].name == name) {
        return i;
      }
    }
    return std::nullopt;
  }

  Score score_;
  // Points at the last of score_.tracks, or is null before the first track and once a track is
  // finished.
  Track* track_ = nullptr;
  // Points at the last section of the open track, or is null between sections.
  Section* section_ = nullptr;
  bool loopMarked_ = false;
  // True from a pattern's first line until another keyword; while it is, the open pattern is the
  // last in the score.
  bool continuing_ = false;
  int line_ = 0;
  // Empty as long as all is well; the reading loop and the handlers test it for that.
  std::string error_;
};

} // namespace

// Each call has a parser of its own, so nothing carries over from one text to the next. The result
// owns its strings, and `text` may go once this returns.
ParsedScore parseScore(const std::string_view text) {
  return Parser().run(text);
}

} // namespace mw::music
