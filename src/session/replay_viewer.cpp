/*
 * Plays a recorded match in a window, with a bar of controls, a camera the viewer can take over,
 * and a card at the end that compares the outcome with the recorded one. Each pass, step turns the
 * pointer into clicks, drags and zooms and then runs the frames that are due; draw shows the
 * world, or the picture kept when the match ended, with the controls on top. Hit tests and drawing
 * both take their rectangles from controlRect, so they agree as long as both get the same window
 * size, scale and cut-outs.
 */
#include "session/replay_viewer.h"

#include "cards/window_palette.h"
#include "cards/window_shapes.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "replay/replay_verification.h"
#include "session/player_session.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// Layout pixels, as the game's interface: controls a fingertip, text readable.
constexpr float kBar = 170;
constexpr float kButtonHeight = 140;
constexpr float kGap = 14;
constexpr float kText = 44;
constexpr float kSmallText = 38;
constexpr float kRadius = 18;
constexpr Color kBarFill{12, 16, 28, 200};
constexpr Color kButton = window_palette::kButton;
constexpr Color kChosen = window_palette::kAccent;
constexpr Color kCaption = window_palette::kCaption;
constexpr Color kTrack{40, 46, 62, 255};
constexpr Color kDone{110, 190, 110, 255};
// The end card lets a little of the match show through.
constexpr Color kCard{window_palette::kCard.r, window_palette::kCard.g, window_palette::kCard.b,
                      240};
constexpr Color kGood{150, 230, 150, 255};
constexpr Color kBad{255, 170, 150, 255};
// A stall is not made up for in a burst, at any speed.
constexpr double kMostOwedSeconds = 0.25;
// Each zoom step multiplies half the visible height by this, so a step closer shows 85% of what
// was shown before.
constexpr float kZoomStep = 0.85f;
// Limits of half the visible height in world units: the free view shows from 3 to 40 units from
// top to bottom.
constexpr float kClosest = 1.5f;
constexpr float kFarthest = 20;

// A width of 0 marks the slot that stretches; controlRect tests for it.
struct Slot {
  ReplayViewer::Control control;
  float width;
};
// Left to right along the bar; the progress bar takes what is left.
constexpr std::array<Slot, 8> kBarSlots{{{ReplayViewer::Control::Pause, 220},
                                         {ReplayViewer::Control::Speed1, 140},
                                         {ReplayViewer::Control::Speed2, 140},
                                         {ReplayViewer::Control::Speed4, 140},
                                         {ReplayViewer::Control::Speed8, 140},
                                         {ReplayViewer::Control::Progress, 0},
                                         {ReplayViewer::Control::Follow, 260},
                                         {ReplayViewer::Control::Close, 220}}};

// At 60 frames a second, 3725 frames are 62 whole seconds, shown as 1:02. Minutes run on past 59,
// as there are no hours.
std::string clockText(const std::uint64_t frames) {
  const std::uint64_t seconds = frames / 60;
  const std::uint64_t s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// In the player's language when there are texts to show them with.
void caption(const WindowRect& r, std::string text, const float size, const Color color,
             ShownTexts* const texts, const float pixelsPerPoint, DrawList& out,
             const TextAlign align = TextAlign::Center) {
  if (texts != nullptr) {
    out.add(texts->run(text, r, size, align, color, ShownTexts::kSmallestPoints * pixelsPerPoint));
    return;
  }
  out.add(TextRun{std::move(text), {r.left, r.top}, {r.width, r.height}, size, align, color});
}

// The window less a phone's cut-outs, where the controls stand.
WindowRect safeArea(const Vec2 windowSize, const SafeInsets& cut) {
  // Cut-outs larger than the window leave an empty area rather than a negative size.
  return {cut.left, cut.top, std::max(windowSize.x - cut.left - cut.right, 0.0f),
          std::max(windowSize.y - cut.top - cut.bottom, 0.0f)};
}

// Centred in the space above the bar, hence the shift up by half the bar's height. In a safe area
// of 1920 by 1080 at scale 1 the card is 1200 wide with its top at 280 - 85 = 195, which leaves
// 195 free above it and 195 between it and the bar.
WindowRect endCard(const WindowRect& safe, const float s) {
  const float width = std::min(1200 * s, safe.width - 40);
  const float height = 520 * s;
  return {safe.left + (safe.width - width) / 2,
          safe.top + (safe.height - height) / 2 - kBar * s / 2, width, height};
}

} // namespace

void ReplayViewer::GatedAudio::play(const AudioSource& source) {
  if (on) {
    real_.play(source);
  }
}

ReplayViewer::ReplayViewer(std::shared_ptr<const Replay> replay, const ReplayGame& game,
                           AudioOutput& audio, std::string title)
    : replay_(std::move(replay)), game_(game), audio_(audio), title_(std::move(title)) {
  restart();
}

// Serves both the constructor and "Watch again". Speed and camera choice are left alone, so a
// second viewing keeps them.
void ReplayViewer::restart() {
  // While a last picture is set, draw shows it instead of the world, so it must go before the new
  // playback can be seen.
  lastPicture_.reset();
  owed_ = 0;
  // The playback gets the gate, not the real output, so step can silence it. Its callback below
  // captures this viewer, which must therefore stay where it is in memory while the playback
  // lives.
  playback_ = std::make_unique<ReplayPlayback>(replay_, game_, audio_);
  // The match's own interface stays out of the last picture: its buttons answer nothing under
  // the end card, and the way the match was left may have opened a panel on its way out (leaving
  // from the pause panel shows the progress panel as the menu loads).
  playback_->onMatchEnd([this](World&) {
    // The callback is given no window size, so it uses the one step stored before running the
    // frame that ended the match.
    DrawList picture;
    renderer_.buildBoard(playback_->world(), lastWindow_, view(lastWindow_), picture);
    lastPicture_ = std::move(picture);
  });
}

WindowRect ReplayViewer::controlRect(const Control control, const Vec2 windowSize,
                                     const float pixelsPerPoint, const SafeInsets& cutOuts) {
  // The whole layout is in layout pixels times this scale; the safe area is already in window
  // pixels.
  const float s = canvasScale(windowSize, pixelsPerPoint);
  const WindowRect safe = safeArea(windowSize, cutOuts);
  if (control == Control::Again) {
    const WindowRect card = endCard(safe, s);
    return {card.left + card.width / 2 - 200 * s, card.bottom() - (kButtonHeight + 40) * s, 400 * s,
            kButtonHeight * s};
  }
  // Adds up all that does not stretch. At scale 1 the slots take 1260, their gaps 112 and the
  // leading gap 14, 1386 in all, so a safe area 1920 wide leaves 534 for the progress bar.
  float fixed = kGap;
  for (const Slot& slot : kBarSlots) {
    fixed += slot.width * s + kGap * s;
  }
  // The bar is 170 high and a button 140, so 15 stay free above and below it.
  const float top = safe.bottom() - (kButtonHeight + (kBar - kButtonHeight) / 2) * s;
  float x = safe.left + kGap * s;
  for (const Slot& slot : kBarSlots) {
    // The stretching slot gets what is left over, but at least 40 layout pixels, so a narrow
    // window never gives it a negative width.
    const float width = slot.width > 0 ? slot.width * s : std::max(safe.width - fixed, 40 * s);
    if (slot.control == control) {
      return {x, top, width, kButtonHeight * s};
    }
    x += width + kGap * s;
  }
  return {};
}

std::optional<ReplayViewer::Control> ReplayViewer::controlAt(const Vec2 p, const Vec2 windowSize,
                                                             const float pixelsPerPoint,
                                                             const SafeInsets& cutOuts) const {
  // "Watch again" exists only once the match is over; before that its place belongs to the camera
  // drag.
  if (playback_->over() &&
      controlRect(Control::Again, windowSize, pixelsPerPoint, cutOuts).contains(p)) {
    return Control::Again;
  }
  for (const Slot& slot : kBarSlots) {
    if (controlRect(slot.control, windowSize, pixelsPerPoint, cutOuts).contains(p)) {
      return slot.control;
    }
  }
  return std::nullopt;
}

// Called by step when a control is released where it was pressed. It only changes state: the
// frames and the view follow from it later.
void ReplayViewer::press(const Control control) {
  switch (control) {
  case Control::Pause:
    paused_ = !paused_;
    return;
  case Control::Speed1:
  case Control::Speed2:
  case Control::Speed4:
  case Control::Speed8:
    // Relies on the speed controls standing next to each other in the enum, in the order of
    // kSpeeds; drawControls makes the reverse conversion.
    speed_ = kSpeeds[static_cast<std::size_t>(control) - static_cast<std::size_t>(Control::Speed1)];
    return;
  case Control::Follow:
    // Enough by itself: the next call of view returns the recorded camera again and overwrites the
    // centre and height the viewer had chosen.
    following_ = true;
    return;
  case Control::Close:
    closed_ = true;
    return;
  case Control::Again:
    restart();
    // Otherwise a match restarted while paused would stand at its first frame.
    paused_ = false;
    return;
  // The progress bar is no seek control. It still counts as a control, so a press on it does not
  // start a camera drag.
  case Control::Progress:
    return;
  }
}

// Besides returning the camera, this keeps center_ and halfHeight_ in step with the recorded one
// while following, so that a drag or zoom can start from there. Without a recorded camera the
// result is empty, even when the viewer has a view of their own.
std::optional<CameraView> ReplayViewer::view(const Vec2 windowSize) {
  const std::optional<CameraView> recorded = CameraView::of(playback_->world(), windowSize);
  if (following_ || !recorded) {
    if (recorded) {
      center_ = recorded->center;
      // Half the window's height in world units: 1080 pixels at 54 pixels per unit give 10. The
      // last line turns it back, so a resized window shows the same height of the world.
      halfHeight_ = windowSize.y / (2 * recorded->pixelsPerUnit);
    }
    return recorded;
  }
  return CameraView{windowSize, center_, windowSize.y / (2 * halfHeight_)};
}

void ReplayViewer::step(const PointerFrame& pointer, const float seconds, const Vec2 windowSize,
                        const float pixelsPerPoint, const SafeInsets& cutOuts) {
  // Must be set before any frame runs below, as the end of the match builds its picture with it.
  lastWindow_ = windowSize;
  const Vec2 at = pointer.position;
  if (pointer.pressed) {
    pressed_ = controlAt(pointer.pressPosition, windowSize, pixelsPerPoint, cutOuts);
    // A press that misses every control takes hold of the camera until the release.
    dragging_ = !pressed_;
    // Counting from the press, not from the last pass, keeps the way the pointer came from moving
    // the camera.
    last_ = pointer.pressPosition;
    held_ = true;
  }
  if (held_ && dragging_ && !(at == last_) && windowSize.y > 0) {
    // The first drag takes the view from where the recorded camera had it.
    view(windowSize);
    // Only after the call of view: once this is false, view no longer copies the recorded camera.
    following_ = false;
    // With half a height of 10 in a 1080 pixel window, a drag of 54 pixels to the right moves the
    // centre one unit left, so the world stays under the finger. The y sign is the other way round
    // because window pixels count downwards.
    const float unitsPerPixel = 2 * halfHeight_ / windowSize.y;
    center_.x -= (at.x - last_.x) * unitsPerPixel;
    center_.y += (at.y - last_.y) * unitsPerPixel;
  }
  last_ = at;
  // Runs after the press above, so a press and release within one pass still make a click.
  if (held_ && !pointer.held) {
    held_ = false;
    dragging_ = false;
    // Sliding off a control before letting go cancels the click.
    if (pressed_ && controlAt(at, windowSize, pixelsPerPoint, cutOuts) == pressed_) {
      press(*pressed_);
    }
    pressed_.reset();
  }
  if (pointer.zoomSteps != 0) {
    // Takes over the recorded camera first, as a drag does, so that the zoom starts from what is
    // on screen.
    view(windowSize);
    following_ = false;
    // From a half height of 10, two steps closer give 7.225 and one step away about 11.8.
    halfHeight_ =
        std::clamp(halfHeight_ * std::pow(kZoomStep, static_cast<float>(pointer.zoomSteps)),
                   kClosest, kFarthest);
  }
  // Tested only after the pointer was handled, so that the controls still answer while paused or
  // at the end. No time is added while paused, so resuming does not catch up.
  if (closed_ || paused_ || playback_->over()) {
    return;
  }
  const int gameSpeed = std::max(playback_->world().gameSpeed(), 1);
  // A match at game speed 3 watched at speed 2 needs 360 frames a second, or 6 for a pass of a
  // sixtieth.
  const double framesPerSecond = 60.0 * speed_ * gameSpeed;
  // The cap grows with the speed: at 360 frames a second a stall of two seconds owes 90 frames
  // rather than 720.
  owed_ = std::min(owed_ + seconds * framesPerSecond, kMostOwedSeconds * framesPerSecond);
  // Sound plays only at viewing speed 1, whatever speed the match itself ran at.
  audio_.on = speed_ == 1;
  // Whole frames only; the fraction left in owed_ counts towards the next pass.
  while (owed_ >= 1 && playback_->runFrame()) {
    owed_ -= 1;
  }
}

std::optional<std::string> ReplayViewer::endText() const {
  if (!playback_->over()) {
    return std::nullopt;
  }
  return "Score " + std::to_string(playback_->figures().score) + "   Wave " +
         std::to_string(playback_->figures().waves) + "   Gems " +
         std::to_string(playback_->figures().gems);
}

std::optional<bool> ReplayViewer::matched() const {
  // Empty means there is nothing to compare. drawEnd runs only after the end, so there it can only
  // mean that no result was recorded.
  if (!playback_->over() || !replay_->result) {
    return std::nullopt;
  }
  return playback_->figures() == replay_->result->figures;
}

void ReplayViewer::setTexts(ShownTexts* const texts) {
  // Kept as a plain pointer here, so the texts must outlive their use or be replaced; with null,
  // captions show their text as written.
  texts_ = texts;
  renderer_.setTexts(texts);
}

void ReplayViewer::draw(const Vec2 windowSize, const float pixelsPerPoint,
                        const SafeInsets& cutOuts, DrawList& out) {
  lastWindow_ = windowSize;
  if (lastPicture_) {
    // Copied rather than moved, as the same picture is needed for every draw until a restart. It
    // replaces whatever the list held.
    out = *lastPicture_;
  } else {
    renderer_.build(playback_->world(), windowSize, view(windowSize), out);
  }
  drawControls(windowSize, pixelsPerPoint, cutOuts, out);
  if (playback_->over()) {
    drawEnd(windowSize, pixelsPerPoint, cutOuts, out);
  }
}

void ReplayViewer::drawControls(const Vec2 windowSize, const float pixelsPerPoint,
                                const SafeInsets& cutOuts, DrawList& out) const {
  const float s = canvasScale(windowSize, pixelsPerPoint);
  const WindowRect safe = safeArea(windowSize, cutOuts);
  // The bar runs on under a home bar to the window's edge.
  const float barTop = safe.bottom() - kBar * s;
  // The fill spans the whole window while the controls keep to the safe area.
  addRect({0, barTop, windowSize.x, windowSize.y - barTop}, kBarFill, out);
  // Just above the bar, clear of the match's own top bar.
  const WindowRect titleStrip{0, barTop - 60 * s, windowSize.x, 60 * s};
  addRect(titleStrip, kBarFill, out);
  caption({safe.left + 20 * s, titleStrip.top, safe.width - 40 * s, titleStrip.height}, title_,
          kSmallText * s, kCaption, texts_, pixelsPerPoint, out, TextAlign::Left);
  const auto button = [&](const Control control, std::string text, const bool chosen) {
    const WindowRect r = controlRect(control, windowSize, pixelsPerPoint, cutOuts);
    addRoundedRect(r, kRadius * s, chosen ? kChosen : kButton, out);
    caption(r, std::move(text), kText * s, kCaption, texts_, pixelsPerPoint, out);
  };
  button(Control::Pause, paused_ ? "Play" : "Pause", paused_);
  for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
    button(static_cast<Control>(static_cast<std::size_t>(Control::Speed1) + i),
           std::to_string(kSpeeds[i]) + "\u00d7", speed_ == kSpeeds[i]);
  }
  button(Control::Follow, "Follow", following_);
  button(Control::Close, "Close", false);

  const WindowRect track = controlRect(Control::Progress, windowSize, pixelsPerPoint, cutOuts);
  addRoundedRect(track, kRadius * s, kTrack, out);
  // At least 1, so that a replay without frames does not divide by zero; the minimum below keeps
  // the share at 1 or less.
  const std::uint64_t total = std::max<std::uint64_t>(playback_->frameCount(), 1);
  const float done =
      static_cast<float>(std::min(playback_->framesRun(), total)) / static_cast<float>(total);
  // Any progress is drawn at least two corner radii wide, so the rounded ends fit: 1% of a 534
  // wide track would be 5, and 36 is drawn.
  if (done > 0) {
    addRoundedRect(
        {track.left, track.top, std::max(track.width * done, 2 * kRadius * s), track.height},
        kRadius * s, kDone, out);
  }
  caption(track, clockText(playback_->framesRun()) + " / " + clockText(playback_->frameCount()),
          kSmallText * s, kCaption, texts_, pixelsPerPoint, out);
}

void ReplayViewer::drawEnd(const Vec2 windowSize, const float pixelsPerPoint,
                           const SafeInsets& cutOuts, DrawList& out) const {
  const float s = canvasScale(windowSize, pixelsPerPoint);
  const WindowRect card = endCard(safeArea(windowSize, cutOuts), s);
  addRoundedRect(card, 28 * s, kCard, out);
  // Offsets are layout pixels from the card's top. The last line ends at 190 + 70 = 260, clear of
  // the "Watch again" button, which starts at 340 of the card's 520.
  const auto line = [&](const float y, std::string text, const float size, const Color color) {
    caption({card.left, card.top + y * s, card.width, 70 * s}, std::move(text), size * s, color,
            texts_, pixelsPerPoint, out);
  };
  line(30, "Replay over", 56, kCaption);
  line(110, endText().value_or(""), kText, kCaption);
  const std::optional<bool> same = matched();
  // Asked before the comparison, so that figures which happen to match are not shown as a good
  // result.
  if (playback_->alteredByScript()) {
    // Whatever it came to, a script did what no player can: it proves no score.
    line(190, std::string(kPlayedByAScript), kText, kBad);
  } else if (!same) {
    line(190, "No result was recorded: the game stopped during this match", kSmallText, kCaption);
  } else if (*same) {
    line(190, "Matches the recorded result", kText, kGood);
  } else {
    // The recorded result can be read here because matched gives an answer only when there is one.
    line(190,
         "Differs from the recorded result (" + describeFigures(replay_->result->figures) + ")",
         kSmallText, kBad);
  }
  const WindowRect again = controlRect(Control::Again, windowSize, pixelsPerPoint, cutOuts);
  addRoundedRect(again, kRadius * s, kChosen, out);
  caption(again, "Watch again", kText * s, kCaption, texts_, pixelsPerPoint, out);
}

} // namespace mw
