/*
 * Turns a recorded match into bytes and back. After a magic and a version come blocks, each with
 * its kind, length, payload and CRC: one start, then events, then at most one result, which ends
 * the file. Positions, frame times and script lines are written relative to what came before, so
 * the encoder's and the decoder's running state must move in step, across the ends of blocks too.
 * parseReplay refuses the whole at the first fault, while wholeBlocks only finds how far the
 * blocks are intact.
 */
#include "replay/replay_format.h"

#include "replay/replay_bounds.h"
#include "replay/replay_packing.h"
#include "replay/script_lines.h"
#include "script/script_commands.h"
#include "script/script_lexer.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// An event is a tag byte, its kind in the low four bits and a small argument in the high four,
// then what the kind needs.
enum Tag : std::uint8_t {
  // These numbers stand in the files, so changing one makes existing recordings read as something
  // else.
  kFrames = 0,
  // Sets the seconds for the runs that follow and adds no event of its own.
  kFrameTime = 1,
  kPointerDown = 2,
  kPointerMove = 3,
  kPointerUp = 4,
  kPointerCancel = 5,
  kZoom = 6,
  // A request of the player's, by the argument: 0 a pause, 1 a back.
  kRequest = 7,
  kScreen = 8,
  kOverUi = 9,
  kStoreRead = 10,
  kAnswer = 11,
  kScriptLine = 12,
  kTap = 13,
  kClick = 14,
};

// A pointer event's argument: how its position is given (low two bits) and how many frames of
// the current frame time follow it (high two bits: none, one, two, or a varint count after the
// position), since nearly every pointer event is followed by its frame.
enum PositionMode : std::uint8_t {
  // Both coordinates have the same bits as before, so no position follows the tag.
  kSamePosition = 0,
  // Differences in half pixels: from 10.5 to 12 is 24 - 21 = 3.
  kOnHalfGrid = 1,
  // Differences between the floats' bit patterns, for positions that sit on neither grid.
  kByBits = 2,
  kOnQuarterGrid = 3
};
// The highest value of the two bits has two meanings: it marks that a count follows, and it is the
// smallest count that needs to, since 0 to 2 fit in the tag.
constexpr std::uint8_t kFramesCounted = 3;
// Answers, by the tag's argument.
enum Answer : std::uint8_t {
  // An answer is complete in its tag byte: kind 11 with argument 5 is 0x5B, a purchase granted
  // later. The two purchases answered at once must stay last, as decodeAnswer compares by order.
  kAdNotLoaded = 0,
  kAdLoaded = 1,
  kAdsInitialisedLater = 2,
  kAdsInitialisedAtOnce = 3,
  kPurchaseRefusedLater = 4,
  kPurchaseGrantedLater = 5,
  kPurchaseRefusedAtOnce = 6,
  kPurchaseGrantedAtOnce = 7,
};

enum Request : std::uint8_t { kPauseRequest = 0, kBackRequest = 1 };

// The most that four bits hold. An argument of 0 says that the count follows as a varint, so 15
// frames take one byte and 16 take two.
constexpr std::uint8_t kLargestInlineCount = 15;
// Half and quarter pixels (a mouse's positions sit on them), exact in a float up to 2^24.
constexpr float kGridLimit = 16777216;
// Bits of the start's flag byte. Router and frame rate are values in themselves; the day, the
// levers and the level each announce a field that is present only with its bit.
constexpr std::uint8_t kStartFlagDaily = 1;
constexpr std::uint8_t kStartFlagRouter = 2;
constexpr std::uint8_t kStartFlagFrameRate = 4;
constexpr std::uint8_t kStartFlagLevers = 8;
constexpr std::uint8_t kStartFlagLevel = 16;
constexpr std::uint8_t kLeverWhole = 0;
constexpr std::uint8_t kLeverFraction = 1;
// More levers than the game has, and fewer than a varint could claim.
constexpr std::uint64_t kMostLevers = 1u << 12;
constexpr std::uint8_t kInputHeld = 1;
constexpr std::uint8_t kInputOverUi = 2;
// More screen than any display has, and less than a varint could claim.
constexpr std::uint64_t kLargestScreen = 1u << 16;

// The argument must be below 16, since the cast drops what goes beyond the byte. Three frames give
// 0x30.
std::uint8_t tag(const Tag kind, const std::uint8_t argument) {
  return static_cast<std::uint8_t>(kind | (argument << 4));
}

// Scaling by 2 or 4 only changes a float's exponent, so no rounding hides a fraction: 10.25 gives
// 20.5 on the half grid, which fails, and 41 on the quarter grid, which passes. Infinities and NaN
// fail at isfinite.
bool onGrid(const float value, const float grid) {
  const float scaled = value * grid;
  return std::isfinite(scaled) && std::fabs(scaled) < kGridLimit && std::floor(scaled) == scaled;
}

// What a grid difference counts from: the last position's grid value where it has one.
std::int64_t gridOf(const float value, const float grid) {
  // A last position off the grid counts as 0, and the difference is then the whole value. Writing
  // and reading must share this rule, or they would count from different places.
  return onGrid(value, grid) ? static_cast<std::int64_t>(value * grid) : 0;
}

// Asked only for the two grid modes. encodePointer writes the same 2 and 4 as plain numbers, so
// they must change together.
float gridUnits(const std::uint8_t mode) {
  return mode == kOnHalfGrid ? 2.0f : 4.0f;
}

// The unsigned subtraction wraps round, and reading the result as signed keeps the number small
// for neighbouring floats in both directions: the next float above 1.0 is 1 away, the next below
// is -1.
std::int64_t bitsDifference(const float value, const float from) {
  const std::uint32_t d = bitsOf(value) - bitsOf(from);
  return static_cast<std::int32_t>(d);
}

// The addition wraps round in 32 bits just as bitsDifference does, which makes the one undo the
// other.
float plusBits(const float from, const std::int64_t difference) {
  return floatOf(bitsOf(from) + static_cast<std::uint32_t>(difference));
}

// decodeOne calls this for the four pointer kinds alone, so the default stands for a move.
Input::EventKind pointerKind(const std::uint8_t kind) {
  switch (kind) {
  case kPointerDown:
    return Input::EventKind::Down;
  case kPointerUp:
    return Input::EventKind::Up;
  case kPointerCancel:
    return Input::EventKind::Cancel;
  default:
    return Input::EventKind::Move;
  }
}

Tag pointerTag(const Input::EventKind kind) {
  switch (kind) {
  case Input::EventKind::Down:
    return kPointerDown;
  case Input::EventKind::Up:
    return kPointerUp;
  case Input::EventKind::Cancel:
    return kPointerCancel;
  default:
    return kPointerMove;
  }
}

// Sizes must not be negative: as an unsigned number, -1 becomes one so large that readScreen
// refuses it.
void writeScreen(const Screen& screen, ByteWriter& out) {
  out.varint(static_cast<std::uint64_t>(screen.width));
  out.varint(static_cast<std::uint64_t>(screen.height));
  out.floatBits(screen.pixelsPerPoint);
}

bool readScreen(ByteReader& in, Screen& screen) {
  const std::uint64_t width = in.varint();
  const std::uint64_t height = in.varint();
  screen.pixelsPerPoint = in.floatBits();
  // The sizes are weighed as 64-bit numbers, before the casts to int could cut them down to
  // something plausible. When this fails, pixelsPerPoint has already been overwritten and the
  // sizes have not.
  if (in.failed() || width > kLargestScreen || height > kLargestScreen) {
    return false;
  }
  screen.width = static_cast<int>(width);
  screen.height = static_cast<int>(height);
  return true;
}

void writeVec2(const Vec2 v, ByteWriter& out) {
  out.floatBits(v.x);
  out.floatBits(v.y);
}

Vec2 readVec2(ByteReader& in) {
  const float x = in.floatBits();
  return {x, in.floatBits()};
}

std::string at(const std::size_t offset, const std::string& what) {
  return "damaged at byte " + std::to_string(offset) + ": " + what;
}

// One decoder serves a whole file. Its position, frame time, script lines and counts run on from
// block to block, so blocks must be decoded in file order and by the same object.
class EventDecoder {
public:
  explicit EventDecoder(const Vec2 startPosition) : last_(startPosition) {}

  // Appends the events of one block's payload; the error names the byte in the file. Every
  // event is weighed against the bounds as it comes, so that no more is held than they allow.
  std::string decode(std::span<const std::uint8_t> payload, std::size_t fileOffset,
                     std::vector<ReplayEvent>& out) {
    ByteReader in(payload);
    while (!in.atEnd()) {
      const std::size_t start = in.offset();
      const std::size_t before = out.size();
      const std::string error = decodeOne(in, out);
      if (!error.empty()) {
        return at(fileOffset + start, error);
      }
      // A reader past its end gives zeros, which decodeOne may take for a good event, so the
      // failure is looked for after each event. An error from decodeOne itself is reported first.
      if (in.failed()) {
        return at(fileOffset + start, "an event runs past the end of its block");
      }
      // Weighed from `before` on, because one pointer tag can add two events: the pointer and the
      // frames folded into it.
      if (std::string tooMuch = weigh(out, before); !tooMuch.empty()) {
        return "too large: " + tooMuch + " (at byte " + std::to_string(fileOffset + start) + ")";
      }
    }
    return {};
  }

private:
  std::string decodeOne(ByteReader& in, std::vector<ReplayEvent>& out) {
    // A tag of 0x17 splits into kind 7 and argument 1: a request to go back.
    const std::uint8_t t = in.byte();
    const std::uint8_t kind = t & 0x0Fu;
    const std::uint8_t argument = t >> 4;
    switch (kind) {
    case kFrames: {
      const std::uint64_t count = argument != 0 ? argument : in.varint();
      // A run of 0 is refused because ReplayFeed counts a run down from its length; one above 32
      // bits would not fit the event.
      if (count == 0 || count > 0xFFFFFFFFu) {
        return "a run of " + std::to_string(count) + " frames";
      }
      // The run carries the frame time in force, so a later change of frame time does not touch
      // it.
      out.push_back(FramesEvent{static_cast<std::uint32_t>(count), frameSeconds_});
      return {};
    }
    case kFrameTime:
      frameSeconds_ = in.floatBits();
      // Comparisons with NaN are false, so the negated form catches it along with negative times.
      // Zero is allowed.
      if (!(frameSeconds_ >= 0) || !std::isfinite(frameSeconds_)) {
        return "a frame time that is no number of seconds";
      }
      return {};
    case kPointerDown:
    case kPointerMove:
    case kPointerUp:
    case kPointerCancel:
      return decodePointer(in, pointerKind(kind), argument, out);
    case kZoom:
      out.push_back(ZoomEvent{static_cast<std::int32_t>(in.signedVarint())});
      return {};
    case kRequest:
      if (argument == kBackRequest) {
        out.push_back(BackEvent{});
      } else {
        out.push_back(PauseEvent{});
      }
      // The event is already appended when the argument turns out to be unknown. It goes no
      // further, since decode stops at the error and parseReplay then gives no replay.
      return argument > kBackRequest ? "an unknown request" : "";
    case kScreen: {
      ScreenEvent screen;
      if (!readScreen(in, screen.screen)) {
        return "a screen larger than any display";
      }
      out.push_back(screen);
      return {};
    }
    case kOverUi:
      out.push_back(OverUiEvent{argument != 0});
      return argument > 1 ? "an unknown pointer state" : "";
    case kStoreRead:
      return decodeStoreRead(in, argument, out);
    case kAnswer:
      return decodeAnswer(argument, out);
    case kScriptLine:
      return decodeLine(in, argument, out);
    case kTap:
      out.push_back(TapEvent{static_cast<std::uint32_t>(in.varint()), argument != 0});
      return argument > 1 ? "an unknown tap" : "";
    case kClick:
      out.push_back(ClickEvent{static_cast<std::uint32_t>(in.varint())});
      return {};
    default:
      return "an unknown event (" + std::to_string(kind) + ")";
    }
  }

  std::string decodePointer(ByteReader& in, const Input::EventKind kind,
                            const std::uint8_t argument, std::vector<ReplayEvent>& out) {
    // An argument of 5, binary 0101, means the half grid (low bits 01) and one frame to follow
    // (high bits 01).
    const std::uint8_t mode = argument & 3u;
    const std::uint8_t folded = argument >> 2;
    Vec2 position = last_;
    if (mode == kOnHalfGrid || mode == kOnQuarterGrid) {
      const float grid = gridUnits(mode);
      // The difference counts from the last position in this mode's units. On the quarter grid, a
      // last x of 10.5 counts as 42, and a difference of 1 makes 43, which is 10.75.
      const std::int64_t x = gridOf(last_.x, grid) + in.signedVarint();
      const std::int64_t y = gridOf(last_.y, grid) + in.signedVarint();
      // Inside this limit a whole number becomes a float without rounding. onGrid keeps the
      // encoder from writing a position outside it.
      if (x <= -kGridLimit || x >= kGridLimit || y <= -kGridLimit || y >= kGridLimit) {
        return "a pointer off the grid";
      }
      position = {static_cast<float>(x) / grid, static_cast<float>(y) / grid};
    } else if (mode == kByBits) {
      position.x = plusBits(last_.x, in.signedVarint());
      position.y = plusBits(last_.y, in.signedVarint());
    }
    // The next event's differences count from here, whichever mode gave the position.
    last_ = position;
    out.push_back(PointerEvent{kind, position});
    const std::uint64_t frames = folded == kFramesCounted ? in.varint() : folded;
    // A counted run below 3 is refused, as the encoder puts such a run into the tag itself.
    if (frames > 0xFFFFFFFFu || (folded == kFramesCounted && frames < kFramesCounted)) {
      return "a run of " + std::to_string(frames) + " frames after a pointer event";
    }
    // The folded frames take the frame time in force, so an encoder may fold only frames of that
    // same length.
    if (frames > 0) {
      out.push_back(FramesEvent{static_cast<std::uint32_t>(frames), frameSeconds_});
    }
    return {};
  }

  std::string decodeStoreRead(ByteReader& in, const std::uint8_t type,
                              std::vector<ReplayEvent>& out) {
    StoreReadEvent read;
    read.isFloat = type == 1;
    if (read.isFloat) {
      read.floatValue = in.floatBits();
    } else {
      read.intValue = static_cast<std::int32_t>(in.signedVarint());
    }
    // The key comes after the value, in the order encode writes them.
    read.key = in.text();
    out.push_back(std::move(read));
    return type > 1 ? "a stored value of an unknown kind" : "";
  }

  static std::string decodeAnswer(const std::uint8_t answer, std::vector<ReplayEvent>& out) {
    switch (answer) {
    case kAdNotLoaded:
    case kAdLoaded:
      out.push_back(AdLoadedEvent{answer == kAdLoaded});
      return {};
    case kAdsInitialisedLater:
    case kAdsInitialisedAtOnce:
      out.push_back(AdsInitialisedEvent{answer == kAdsInitialisedAtOnce});
      return {};
    case kPurchaseRefusedLater:
    case kPurchaseGrantedLater:
    case kPurchaseRefusedAtOnce:
    case kPurchaseGrantedAtOnce:
      // Granted is told by naming both cases, at once by the order of the enum, where the last two
      // answers are the immediate ones.
      out.push_back(
          PurchaseEvent{answer == kPurchaseGrantedLater || answer == kPurchaseGrantedAtOnce,
                        answer >= kPurchaseRefusedAtOnce});
      return {};
    default:
      return "an unknown answer of a service";
    }
  }

  std::string decodeLine(ByteReader& in, const std::uint8_t said, std::vector<ReplayEvent>& out) {
    // 0 brings a new line in full, which gets the next number; 1 names an earlier line by its
    // number. After two lines, 0 and 1 can be named and 2 is refused.
    if (said == 0) {
      std::string line = in.text();
      // Text from a failed reader is not judged, so that decode can report an event that runs past
      // its block. A line is checked when it is first given, and later mentions rest on that
      // check.
      if (!in.failed() && !replayMayHoldScriptLine(
                              splitScriptLine(line, &ScriptSession::takesSelectorNext).words)) {
        return "a script line that no recording holds";
      }
      // One entry for each line given in full, in order of appearance: the encoder numbers its
      // lines the same way, and the two must agree.
      lines_.push_back(std::move(line));
      out.push_back(ScriptLineEvent{lines_.back()});
      return {};
    }
    const std::uint64_t index = in.varint();
    if (said != 1 || index >= lines_.size()) {
      return "a script line that was never said";
    }
    out.push_back(ScriptLineEvent{lines_[static_cast<std::size_t>(index)]});
    return {};
  }

  // What the events from `from` on add to the bounds' counts; why they are too many, if so.
  std::string weigh(const std::vector<ReplayEvent>& events, const std::size_t from) {
    namespace bounds = replay_bounds;
    if (events.size() > bounds::kMostEvents) {
      return "more than " + std::to_string(bounds::kMostEvents) + " events";
    }
    for (std::size_t i = from; i < events.size(); ++i) {
      const ReplayEvent& event = events[i];
      if (const auto* frames = std::get_if<FramesEvent>(&event)) {
        // Added up over all blocks. A run is at most 32 bits and decoding ends once the bound is
        // passed, so the 64-bit sum cannot overflow.
        frames_ += frames->count;
        sinceFrame_ = 0;
        if (frames_ > bounds::kMostFrames) {
          return "more than " + std::to_string(bounds::kMostFrames) + " frames";
        }
        continue;
      }
      // Each run of frames sets this back to 0, so 300 events may stand before a run and the 301st
      // is refused.
      if (++sinceFrame_ > bounds::kMostEventsBetweenFrames) {
        return "more than " + std::to_string(bounds::kMostEventsBetweenFrames) +
               " events between two frames";
      }
      const std::size_t text = textSize(event);
      if (text > bounds::kLongestText) {
        return "a script line or key of " + std::to_string(text) + " bytes, more than " +
               std::to_string(bounds::kLongestText);
      }
      // A line named by its number counts in full, since each event holds its own copy. A line of
      // 1000 bytes said 5000 times may take two bytes each time in the file, yet comes to
      // 5,000,000 bytes here, above the bound of 4,194,304.
      text_ += text;
      if (text_ > bounds::kMostTextBytes) {
        return "more than " + std::to_string(bounds::kMostTextBytes) +
               " bytes of script lines and keys";
      }
    }
    return {};
  }

  static std::size_t textSize(const ReplayEvent& event) {
    if (const auto* line = std::get_if<ScriptLineEvent>(&event)) {
      return line->line.size();
    }
    if (const auto* read = std::get_if<StoreReadEvent>(&event)) {
      return read->key.size();
    }
    return 0;
  }

  // Begins at the pointer position of the replay's start and then follows the pointer events.
  Vec2 last_;
  // Holds until the first kFrameTime. The encoder must begin with the same value, because it
  // writes a time only where it differs.
  float frameSeconds_ = 1.0f / 60.0f;
  // A line's place in this list is the number by which later events name it.
  std::vector<std::string> lines_;
  // What weigh has counted so far: frames in all, other events since the last run, and bytes of
  // text in all.
  std::uint64_t frames_ = 0;
  std::size_t sinceFrame_ = 0;
  std::size_t text_ = 0;
};

// Reads the fields in the order encodeStart writes them, so the two must change together. The
// reader's failure is mostly left to the check near the end, since a failed reader only gives
// zeros.
std::string parseStart(ByteReader& in, ReplayStart& start) {
  const std::uint64_t rules = in.varint();
  start.rulesVersion = static_cast<std::uint32_t>(rules);
  start.startedAt = in.signedVarint();
  const std::uint8_t flags = in.byte();
  // The five known bits add up to 31. A higher one is refused, since it could announce a field
  // that nothing here knows how to step over.
  if (flags > (kStartFlagDaily | kStartFlagRouter | kStartFlagFrameRate | kStartFlagLevers |
               kStartFlagLevel)) {
    return "unknown flags in the start";
  }
  if ((flags & kStartFlagDaily) != 0) {
    start.dailyDay = static_cast<std::int32_t>(in.signedVarint());
  }
  start.pointerRouter = (flags & kStartFlagRouter) != 0;
  start.showFrameRate = (flags & kStartFlagFrameRate) != 0;
  start.scene = static_cast<std::int32_t>(in.varint());
  for (std::uint64_t& word : start.random) {
    word = in.word64();
  }
  start.clock.time = in.doubleBits();
  start.clock.timeScale = in.floatBits();
  start.clock.unscaledDelta = in.floatBits();
  start.clock.delta = in.floatBits();
  start.input.position = readVec2(in);
  start.input.pressPosition = readVec2(in);
  start.input.queuedPosition = readVec2(in);
  const std::uint8_t input = in.byte();
  start.input.held = (input & kInputHeld) != 0;
  start.input.overUi = (input & kInputOverUi) != 0;
  if (!readScreen(in, start.screen)) {
    return "a screen larger than any display";
  }
  if ((flags & kStartFlagLevers) != 0) {
    const std::uint64_t count = in.varint();
    // The flag is written only with a list that is not empty, so a count of 0 contradicts it.
    if (count == 0 || count > kMostLevers) {
      return "a start with " + std::to_string(count) + " levers";
    }
    // Stops once the reader has failed, so that a false count does not fill the list with empty
    // levers.
    for (std::uint64_t i = 0; i < count && !in.failed(); ++i) {
      LeverValue lever;
      lever.name = in.text();
      const std::uint8_t type = in.byte();
      lever.isFloat = type == kLeverFraction;
      if (lever.isFloat) {
        lever.fraction = in.floatBits();
      } else {
        lever.whole = static_cast<std::int32_t>(in.signedVarint());
      }
      if (type > kLeverFraction) {
        return "a lever of an unknown kind";
      }
      start.levers.push_back(std::move(lever));
    }
  }
  if ((flags & kStartFlagLevel) != 0) {
    start.level = in.text();
    // An empty name contradicts its flag, as encodeStart sets the flag only for a name that is
    // there.
    if (start.level.empty()) {
      return "a start with a level of no name";
    }
  }
  // This has to come before the test for zeros: a start that is cut short reads as zeros and would
  // be blamed on its generator. `rules` is tested in its full 64 bits, because the field above
  // holds only the low 32.
  if (in.failed() || rules > 0xFFFFFFFFu) {
    return "the start is cut short";
  }
  // The generator never leaves that state, and a draw in a range would wait on it for ever; no
  // seed gives it.
  if (std::all_of(start.random.begin(), start.random.end(),
                  [](const std::uint64_t word) { return word == 0; })) {
    return "a random generator that is all zeros, which no match begins with";
  }
  // Bytes left over mean that writer and reader disagree about the fields, so they are refused
  // too.
  return in.atEnd() ? "" : "the start is longer than its fields";
}

} // namespace

// A block is its kind byte, its length as a varint, the payload and a CRC of everything before it
// in the block, kind and length included. A payload of 5 bytes makes 1 + 1 + 5 + 4 = 11.
std::vector<std::uint8_t> encodeBlock(const ReplayBlock kind,
                                      const std::span<const std::uint8_t> payload) {
  ByteWriter out;
  out.byte(static_cast<std::uint8_t>(kind));
  out.varint(payload.size());
  out.append(payload);
  out.word32(crc32(out.bytes()));
  // bytes() gives a reference into the writer, so without the move the whole vector would be
  // copied.
  return std::move(out.bytes());
}

// Gives the beginning of a file: magic, version and the start block in one piece. Blocks from
// encodeBlock can be appended behind it as they are.
std::vector<std::uint8_t> encodeStart(const ReplayStart& start) {
  ByteWriter payload;
  payload.varint(start.rulesVersion);
  payload.signedVarint(start.startedAt);
  // The flags come from the same conditions that decide below whether a field is written, and the
  // two must stay matched or the reader loses its place.
  payload.byte(static_cast<std::uint8_t>(
      (start.dailyDay ? kStartFlagDaily : 0) | (start.pointerRouter ? kStartFlagRouter : 0) |
      (start.showFrameRate ? kStartFlagFrameRate : 0) |
      (start.levers.empty() ? 0 : kStartFlagLevers) | (start.level.empty() ? 0 : kStartFlagLevel)));
  if (start.dailyDay) {
    payload.signedVarint(*start.dailyDay);
  }
  payload.varint(static_cast<std::uint64_t>(start.scene));
  for (const std::uint64_t word : start.random) {
    payload.word64(word);
  }
  payload.doubleBits(start.clock.time);
  payload.floatBits(start.clock.timeScale);
  payload.floatBits(start.clock.unscaledDelta);
  payload.floatBits(start.clock.delta);
  writeVec2(start.input.position, payload);
  writeVec2(start.input.pressPosition, payload);
  writeVec2(start.input.queuedPosition, payload);
  payload.byte(static_cast<std::uint8_t>((start.input.held ? kInputHeld : 0) |
                                         (start.input.overUi ? kInputOverUi : 0)));
  writeScreen(start.screen, payload);
  // Only a match played with changed levers says so: Normal's start is as it always was.
  if (!start.levers.empty()) {
    payload.varint(start.levers.size());
    for (const LeverValue& lever : start.levers) {
      payload.text(lever.name);
      payload.byte(lever.isFloat ? kLeverFraction : kLeverWhole);
      if (lever.isFloat) {
        payload.floatBits(lever.fraction);
      } else {
        payload.signedVarint(lever.whole);
      }
    }
  }
  if (!start.level.empty()) {
    payload.text(start.level);
  }

  ByteWriter out;
  // Magic and version stand ahead of the first block, and no CRC covers them, so a reader can tell
  // the format before it knows how to read a block.
  out.append(
      std::span(reinterpret_cast<const std::uint8_t*>(kReplayMagic.data()), kReplayMagic.size()));
  out.varint(kReplayFormatVersion);
  out.append(encodeBlock(ReplayBlock::Start, payload.bytes()));
  return std::move(out.bytes());
}

std::vector<std::uint8_t> encodeResult(const ReplayResult& result) {
  ByteWriter payload;
  payload.signedVarint(result.figures.score);
  payload.signedVarint(result.figures.waves);
  payload.signedVarint(result.figures.gems);
  // parseReplay holds this count against the frames of the events, so it must be the number of
  // frames recorded, not of runs.
  payload.varint(result.frames);
  return encodeBlock(ReplayBlock::Result, payload.bytes());
}

// With `commit` false the bytes are written but the encoder's state stays as it was, so the same
// frames can be encoded again later with the same outcome.
void ReplayEventEncoder::encodeFrames(const std::uint32_t count, const float seconds,
                                      ByteWriter& out, const bool commit) {
  if (count == 0) {
    return;
  }
  // Compared by bits, because == takes 0.0 and -0.0 for equal and a NaN for different from itself.
  if (bitsOf(seconds) != bitsOf(frameSeconds_)) {
    out.byte(tag(kFrameTime, 0));
    out.floatBits(seconds);
    if (commit) {
      frameSeconds_ = seconds;
    }
  }
  if (count <= kLargestInlineCount) {
    out.byte(tag(kFrames, static_cast<std::uint8_t>(count)));
  } else {
    // 200 frames become the bytes 00 C8 01: a tag without a count, then the varint.
    out.byte(tag(kFrames, 0));
    out.varint(count);
  }
}

// `frames` is the run to fold into the tag. Nothing here writes a frame time, so the run must have
// the one in force; otherwise it has to go through encodeFrames.
void ReplayEventEncoder::encodePointer(const PointerEvent& pointer, const std::uint32_t frames,
                                       ByteWriter& out, const bool commit) {
  const Tag kind = pointerTag(pointer.kind);
  const Vec2 p = pointer.position;
  // Two frames fit in the tag. Five are marked by 3 there and follow as a varint after the
  // position.
  const std::uint8_t folded =
      frames < kFramesCounted ? static_cast<std::uint8_t>(frames) : kFramesCounted;
  const auto withFrames = [&](const std::uint8_t mode) {
    out.byte(tag(kind, static_cast<std::uint8_t>(mode | (folded << 2))));
  };
  const bool same = bitsOf(p.x) == bitsOf(last_.x) && bitsOf(p.y) == bitsOf(last_.y);
  // The first form that fits both coordinates is taken, the shorter ones ahead. The half grid is
  // tried before the quarter grid because its differences are half as large; bit differences can
  // carry any float.
  if (same) {
    withFrames(kSamePosition);
  } else if (onGrid(p.x, 2) && onGrid(p.y, 2)) {
    withFrames(kOnHalfGrid);
    out.signedVarint(gridOf(p.x, 2) - gridOf(last_.x, 2));
    out.signedVarint(gridOf(p.y, 2) - gridOf(last_.y, 2));
  } else if (onGrid(p.x, 4) && onGrid(p.y, 4)) {
    withFrames(kOnQuarterGrid);
    out.signedVarint(gridOf(p.x, 4) - gridOf(last_.x, 4));
    out.signedVarint(gridOf(p.y, 4) - gridOf(last_.y, 4));
  } else {
    withFrames(kByBits);
    out.signedVarint(bitsDifference(p.x, last_.x));
    out.signedVarint(bitsDifference(p.y, last_.y));
  }
  // The count stands after the position, where decodePointer looks for it.
  if (folded == kFramesCounted) {
    out.varint(frames);
  }
  // Left alone in a trial, so that the next real event still counts from the position the decoder
  // will have.
  if (commit) {
    last_ = p;
  }
}

// Writes one event and commits it to the running state, so events must come once each and in
// order. A pointer event gets no folded frames here; a run behind it gets its own tag.
void ReplayEventEncoder::encode(const ReplayEvent& event, ByteWriter& out) {
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, FramesEvent>) {
          encodeFrames(e.count, e.seconds, out, true);
        } else if constexpr (std::is_same_v<E, PointerEvent>) {
          encodePointer(e, 0, out, true);
        } else if constexpr (std::is_same_v<E, ZoomEvent>) {
          out.byte(tag(kZoom, 0));
          out.signedVarint(e.steps);
        } else if constexpr (std::is_same_v<E, PauseEvent>) {
          out.byte(tag(kRequest, kPauseRequest));
        } else if constexpr (std::is_same_v<E, BackEvent>) {
          out.byte(tag(kRequest, kBackRequest));
        } else if constexpr (std::is_same_v<E, ScreenEvent>) {
          out.byte(tag(kScreen, 0));
          writeScreen(e.screen, out);
        } else if constexpr (std::is_same_v<E, OverUiEvent>) {
          out.byte(tag(kOverUi, e.over ? 1 : 0));
        } else if constexpr (std::is_same_v<E, StoreReadEvent>) {
          out.byte(tag(kStoreRead, e.isFloat ? 1 : 0));
          if (e.isFloat) {
            out.floatBits(e.floatValue);
          } else {
            out.signedVarint(e.intValue);
          }
          out.text(e.key);
        } else if constexpr (std::is_same_v<E, AdLoadedEvent>) {
          out.byte(tag(kAnswer, e.loaded ? kAdLoaded : kAdNotLoaded));
        } else if constexpr (std::is_same_v<E, AdsInitialisedEvent>) {
          out.byte(tag(kAnswer, e.immediate ? kAdsInitialisedAtOnce : kAdsInitialisedLater));
        } else if constexpr (std::is_same_v<E, PurchaseEvent>) {
          const std::uint8_t answer =
              e.immediate ? (e.granted ? kPurchaseGrantedAtOnce : kPurchaseRefusedAtOnce)
                          : (e.granted ? kPurchaseGrantedLater : kPurchaseRefusedLater);
          out.byte(tag(kAnswer, answer));
        } else if constexpr (std::is_same_v<E, ScriptLineEvent>) {
          const auto said = lines_.find(e.line);
          if (said != lines_.end()) {
            out.byte(tag(kScriptLine, 1));
            out.varint(said->second);
          } else {
            out.byte(tag(kScriptLine, 0));
            out.text(e.line);
            // The size is taken before the line goes in, so the first line gets 0 and the second
            // 1, the same numbers as their places in the decoder's list.
            lines_.emplace(e.line, static_cast<std::uint32_t>(lines_.size()));
          }
        } else if constexpr (std::is_same_v<E, TapEvent>) {
          out.byte(tag(kTap, e.overUi ? 1 : 0));
          out.varint(e.object);
        } else if constexpr (std::is_same_v<E, ClickEvent>) {
          out.byte(tag(kClick, 0));
          out.varint(e.object);
        }
      },
      event);
}

// Checks from the outside in: packing, magic, size and version, then for each block its length,
// CRC, place and contents. A replay without a result is accepted, since a recording may end before
// one is written.
ParsedReplay parseReplay(const std::span<const std::uint8_t> bytes) {
  ParsedReplay parsed;
  const auto fail = [&parsed](std::string error) {
    parsed.error = std::move(error);
    // `parsed` is captured by reference, so without the move it would be copied. Its replay is
    // still empty here, as it is filled only at the very end.
    return std::move(parsed);
  };
  // Comes before the test of the magic, which would call a packed replay no replay at all. The
  // size is compared first, so unpacking is tried only for one that claims to fit.
  if (const std::optional<std::uint64_t> packed = packedReplaySize(bytes)) {
    // A link's packing that did not unpack: say why rather than that it is no replay.
    return fail(*packed > replay_bounds::kMostBytes
                    ? "too large: it would unpack to " + std::to_string(*packed) +
                          " bytes, more than the " + std::to_string(replay_bounds::kMostBytes) +
                          " a replay may hold"
                : unpackReplay(bytes) ? "not a replay: a packed one, which only a link holds"
                                      : "damaged: a packed replay that does not unpack");
  }
  // The length is tested first, because the comparison reads as many bytes as the magic has.
  if (bytes.size() < kReplayMagic.size() ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), kReplayMagic.size()) !=
          kReplayMagic) {
    return fail("not a replay: it does not begin with \"MWRP\"");
  }
  if (bytes.size() > replay_bounds::kMostBytes) {
    return fail("too large: " + std::to_string(bytes.size()) + " bytes, more than the " +
                std::to_string(replay_bounds::kMostBytes) + " a replay may hold");
  }
  ByteReader header(bytes.subspan(kReplayMagic.size()));
  const std::uint64_t version = header.varint();
  if (header.failed()) {
    return fail("cut short at byte " + std::to_string(bytes.size()) +
                ", before the format version");
  }
  if (version != kReplayFormatVersion) {
    return fail("replay format " + std::to_string(version) + ": this game reads format " +
                std::to_string(kReplayFormatVersion));
  }
  Replay replay;
  // Filled when the start has been read, and so also the mark that there has been one.
  std::optional<EventDecoder> events;
  std::size_t offset = kReplayMagic.size() + header.offset();
  while (offset < bytes.size()) {
    ByteReader in(bytes.subspan(offset));
    const std::uint8_t kind = in.byte();
    const std::uint64_t length = in.varint();
    const std::size_t payloadAt = offset + in.offset();
    // Subtracting from what is left avoids a sum that a huge length could overflow, and the first
    // test keeps the second from going below zero. With 100 bytes left, a length of 96 leaves the
    // 4 for the check, while 97 is refused.
    if (in.failed() || length > bytes.size() - payloadAt ||
        bytes.size() - payloadAt - static_cast<std::size_t>(length) < 4) {
      return fail("cut short at byte " + std::to_string(bytes.size()) + ": the block at byte " +
                  std::to_string(offset) + " runs past the end");
    }
    const std::size_t end = payloadAt + static_cast<std::size_t>(length);
    ByteReader check(bytes.subspan(end, 4));
    // Tested before the kind and payload are judged, so that damage is reported as damage and not
    // as some odd event.
    if (check.word32() != crc32(bytes.subspan(offset, end - offset))) {
      return fail(at(offset, "the block's check does not match its contents"));
    }
    const std::span<const std::uint8_t> payload = bytes.subspan(payloadAt, end - payloadAt);
    if (replay.result) {
      return fail(at(offset, "a block after the result"));
    }
    // Past this test `events` has a value unless the block is the start, which the events branch
    // below relies on.
    if (!events && kind != static_cast<std::uint8_t>(ReplayBlock::Start)) {
      return fail(at(offset, "the replay does not begin with its start"));
    }
    if (kind == static_cast<std::uint8_t>(ReplayBlock::Start)) {
      if (events) {
        return fail(at(offset, "a second start"));
      }
      ByteReader start(payload);
      if (const std::string error = parseStart(start, replay.start); !error.empty()) {
        return fail(at(payloadAt, error));
      }
      // Pointer differences count from the start's queued position, so an encoder has to begin
      // there as well.
      events.emplace(replay.start.input.queuedPosition);
    } else if (kind == static_cast<std::uint8_t>(ReplayBlock::Events)) {
      // decode is given the payload's place in the file and names the byte itself, so its error is
      // passed on as it is.
      if (std::string error = events->decode(payload, payloadAt, replay.events); !error.empty()) {
        return fail(std::move(error));
      }
    } else if (kind == static_cast<std::uint8_t>(ReplayBlock::Result)) {
      ByteReader in2(payload);
      ReplayResult result;
      result.figures.score = static_cast<std::int32_t>(in2.signedVarint());
      result.figures.waves = static_cast<std::int32_t>(in2.signedVarint());
      result.figures.gems = static_cast<std::int32_t>(in2.signedVarint());
      result.frames = in2.varint();
      if (in2.failed() || !in2.atEnd()) {
        return fail(at(payloadAt, "the result does not read as one"));
      }
      // A result is the last block, so every run of frames has been read by now and the totals can
      // be compared.
      if (result.frames != replay.frameCount()) {
        return fail(at(payloadAt, "the result counts " + std::to_string(result.frames) +
                                      " frames and the events " +
                                      std::to_string(replay.frameCount())));
      }
      replay.result = result;
    } else {
      return fail(at(offset, "an unknown block (" + std::to_string(kind) + ")"));
    }
    // Past the payload and the four bytes of its check.
    offset = end + 4;
  }
  if (!events) {
    return fail("cut short at byte " + std::to_string(bytes.size()) + ": there is no start");
  }
  parsed.replay = std::move(replay);
  return parsed;
}

// Counts the intact blocks at the beginning and gives the offset behind the last one. If the third
// block of a file is cut in half, the count is 2 and the offset is the end of the second. Only
// lengths and checks are looked at, not the kinds, their order or the payloads, so parseReplay may
// still refuse what is counted here.
WholeBlocks wholeBlocks(const std::span<const std::uint8_t> bytes) {
  WholeBlocks whole;
  if (bytes.size() < kReplayMagic.size() ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), kReplayMagic.size()) !=
          kReplayMagic) {
    return whole;
  }
  ByteReader header(bytes.subspan(kReplayMagic.size()));
  // Read only to step over it: the version's value does not matter to the count.
  header.varint();
  if (header.failed()) {
    return whole;
  }
  std::size_t offset = kReplayMagic.size() + header.offset();
  while (offset < bytes.size()) {
    ByteReader in(bytes.subspan(offset));
    in.byte();
    const std::uint64_t length = in.varint();
    const std::size_t payloadAt = offset + in.offset();
    // The same test as in parseReplay, and the two must stay alike. Here a short block is simply
    // where the count ends, not an error.
    if (in.failed() || length > bytes.size() - payloadAt ||
        bytes.size() - payloadAt - static_cast<std::size_t>(length) < 4) {
      break;
    }
    const std::size_t end = payloadAt + static_cast<std::size_t>(length);
    ByteReader check(bytes.subspan(end, 4));
    if (check.word32() != crc32(bytes.subspan(offset, end - offset))) {
      break;
    }
    // Moved on only once the check has matched, so `bytes` stays at the end of the last intact
    // block when the loop breaks off.
    offset = end + 4;
    ++whole.count;
    whole.bytes = offset;
  }
  return whole;
}

} // namespace mw
