/*
 * Turns what happens in a session into lines of script text, kept in `held_` until they are final.
 * Most events go through `append`, which ends an open run of frames, while `frame` rewrites the
 * last held line as long as the run goes on. Stored values and refused purchases go to the front
 * instead, ahead of all that is still held. `beginFrame` writes out everything but an open run;
 * `flush`, which the destructor calls, writes that too.
 */
#include "session/session_recorder.h"

#include "engine/number_format.h"

#include <limits>
#include <ostream>

namespace mw {
namespace {

// Puts a backslash before quotes and backslashes, so a key `a"b` is written as `"a\"b"`.
std::string quoted(const std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

// A count of 1 is left out: 0.5 seconds once is `frame 0.5`, three times `frame 0.5 3`.
std::string frameLine(const float seconds, const std::int64_t count) {
  std::string line = "frame " + formatShortestFloat(seconds);
  return count > 1 ? line + " " + std::to_string(count) : line;
}

// A comment must stay on its line.
std::string oneLine(const std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return out;
}

} // namespace

SessionRecorder::SessionRecorder(std::ostream& out) : out_(out) {}

SessionRecorder::~SessionRecorder() {
  flush();
}

void SessionRecorder::append(std::string line) {
  held_.push_back(std::move(line));
  // Any other line ends the run, so a later frame gets a line after it and the order of input and
  // frames holds.
  frameRunOpen_ = false;
}

void SessionRecorder::seed(const std::uint64_t seed) {
  append("seed " + std::to_string(seed));
}

void SessionRecorder::screen(const int width, const int height, const float pixelsPerPoint) {
  std::string line = "screen " + std::to_string(width) + " " + std::to_string(height);
  if (pixelsPerPoint != 1) {
    line += " " + formatShortestFloat(pixelsPerPoint);
  }
  append(std::move(line));
  const int heightBefore = screen_.height;
  // Must be set before `pointerLine` runs below, since that converts window pixels with `screen_`.
  screen_ = Screen{width, height, pixelsPerPoint};
  // The runner's pointer keeps its screen pixel when the height changes, the window's keeps its
  // window pixel: a pointer held across the change is put back where the game has it.
  if (pointerHeld_ && height != heightBefore) {
    pointerLine("move", pointer_);
  }
}

void SessionRecorder::uiRouterOn() {
  append("ui-router on");
}

void SessionRecorder::scene(const int index) {
  append("scene " + std::to_string(index));
}

void SessionRecorder::comment(const std::string_view text) {
  append("# " + oneLine(text));
}

void SessionRecorder::adsCompleted() {
  append("ads complete");
}

void SessionRecorder::storedInt(const std::string_view key, const std::int32_t value) {
  // Going in at the front leaves the last held line last, so an open frame run can still grow
  // through `held_.back()`.
  held_.insert(held_.begin(), "store set int " + quoted(key) + " " + std::to_string(value));
}

void SessionRecorder::storedFloat(const std::string_view key, const float value) {
  held_.insert(held_.begin(), "store set float " + quoted(key) + " " + formatShortestFloat(value));
}

void SessionRecorder::purchaseRefused() {
  held_.insert(held_.begin(), "purchases refuse-next");
}

void SessionRecorder::pointerLine(const std::string_view action, const Vec2 windowPoint) {
  const Vec2 at = screen_.fromWindow(windowPoint);
  append("pointer " + std::string(action) + " " + formatShortestFloat(at.x) + " " +
         formatShortestFloat(at.y));
}

void SessionRecorder::pointerDown(const Vec2 windowPoint) {
  pointerLine("down", windowPoint);
  pointer_ = windowPoint;
  pointerHeld_ = true;
}

void SessionRecorder::pointerMove(const Vec2 windowPoint) {
  pointerLine("move", windowPoint);
  pointer_ = windowPoint;
}

void SessionRecorder::pointerUp() {
  append("pointer up");
  pointerHeld_ = false;
}

void SessionRecorder::pointerCancel() {
  append("pointer cancel");
  pointerHeld_ = false;
}

void SessionRecorder::zoomSteps(const int steps) {
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
    append(steps > 0 ? "zoom in" : "zoom out");
  }
}

void SessionRecorder::pauseRequest() {
  append("pause-request");
}

void SessionRecorder::backRequest() {
  append("back");
}

// With three lines held and a run open, two are written. The subtraction cannot wrap, since an
// open run means its line is held.
void SessionRecorder::beginFrame() {
  // An open run of frames stays held, so that this frame can still join it.
  writeOut(frameRunOpen_ ? held_.size() - 1 : held_.size());
  out_.flush();
}

// Only exactly equal times fold together, and a run at the 32-bit limit is followed by a new line.
void SessionRecorder::frame(const float seconds) {
  const bool joins = frameRunOpen_ && runSeconds_ == seconds &&
                     runCount_ < std::numeric_limits<std::int32_t>::max();
  if (joins) {
    ++runCount_;
    held_.back() = frameLine(seconds, runCount_);
    return;
  }
  append(frameLine(seconds, 1));
  frameRunOpen_ = true;
  runSeconds_ = seconds;
  runCount_ = 1;
}

void SessionRecorder::flush() {
  writeOut(held_.size());
  // Nothing is held now, so the next frame must start a line and not rewrite one that is gone.
  frameRunOpen_ = false;
  out_.flush();
}

void SessionRecorder::writeOut(const std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out_ << held_[i] << '\n';
  }
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace mw
