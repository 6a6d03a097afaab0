#pragma once

#include "engine/screen.h"
#include "engine/vector_math.h"
#include "services/store/store_read_recorder.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// Writes a played session as a script for `mergewave script`: what the game was given, in the
// order it got it, so that the runner replays the same game. Positions and frame times are
// written in the shortest form that reads back as the same float, and a run of input-free
// frames of one length folds into `frame DT N`.
//
// A stored value is written before the frame that first read it. The driver may only learn of
// such a read after the frame in the runner that makes it (a purchase answered between frames
// is granted inside the frame in the runner), so lines are held back a little: a stored value
// goes in before everything still held, which is never later than the runner needs it, and a
// key nobody has touched yet can be set as early as we like.
class SessionRecorder final : public StoredValueNotes {
public:
  // `out` must outlive the recorder; everything is written by the time the recorder goes.
  explicit SessionRecorder(std::ostream& out);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void seed(std::uint64_t seed);
  // The pixels per point go in only when not 1, so older recordings read as before.
  void screen(int width, int height, float pixelsPerPoint = 1);
  void uiRouterOn();
  void scene(int index);
  void comment(std::string_view text);
  void adsCompleted();
  void storedInt(std::string_view key, std::int32_t value) override;
  void storedFloat(std::string_view key, float value) override;
  // The player refused the purchase the game asked for last. The runner grants every purchase
  // unless told beforehand, so this goes in where a stored value would: the request came in
  // the last frame, a card's answer stops frames until it comes, and no earlier request is
  // still held.
  void purchaseRefused();

  // The pointer events of the coming frame, in window pixels; they are written as the screen
  // pixels the runner takes, on the screen written last.
  void pointerDown(Vec2 windowPoint);
  void pointerMove(Vec2 windowPoint);
  void pointerUp();
  void pointerCancel();
  // Positive steps zoom in, negative out.
  void zoomSteps(int steps);
  void pauseRequest();
  void backRequest();

  // A frame is about to get its input: what came before it is final now.
  void beginFrame();
  void frame(float seconds);
  // Writes everything held back.
  void flush();

private:
  void append(std::string line);
  void writeOut(std::size_t count);
  void pointerLine(std::string_view action, Vec2 windowPoint);

  std::ostream& out_;
  std::vector<std::string> held_;
  // The last held line is `frame` with this time and count, and may still grow.
  bool frameRunOpen_ = false;
  float runSeconds_ = 0;
  std::int64_t runCount_ = 0;
  // The runner's screen and pointer, as the lines so far leave them; the runner starts on the
  // default screen.
  Screen screen_;
  Vec2 pointer_;
  bool pointerHeld_ = false;
};

} // namespace mw
