#include "drivers/sdl/sdl_input.h"

namespace mw {
namespace {

// SDL's own constants for these are C casts, which our warnings refuse.
constexpr Uint32 kMouseFromTouch = static_cast<Uint32>(-1);
constexpr SDL_TouchID kTouchFromMouse = -1;

float ratio(const int pixels, const int points) {
  return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

} // namespace

SdlPointerInput::SdlPointerInput(MetricsSource metrics)
    : source_(std::move(metrics)), metrics_(source_()) {}

void SdlPointerInput::refreshScreen(Screen& screen) {
  metrics_ = source_();
  screen.width = metrics_.pixelWidth;
  screen.height = metrics_.pixelHeight;
}

Vec2 SdlPointerInput::fromWindowPoint(const int x, const int y) const {
  // Mouse positions are whole points; their pixel is the centre of the point.
  const float px = (static_cast<float>(x) + 0.5f) * ratio(metrics_.pixelWidth, metrics_.width);
  const float py = (static_cast<float>(y) + 0.5f) * ratio(metrics_.pixelHeight, metrics_.height);
  return {px, static_cast<float>(metrics_.pixelHeight) - py};
}

Vec2 SdlPointerInput::fromTouch(const float x, const float y) const {
  return {x * static_cast<float>(metrics_.pixelWidth),
          (1.0f - y) * static_cast<float>(metrics_.pixelHeight)};
}

void SdlPointerInput::release(Input& input) {
  if (holder_ != Holder::None) {
    input.queuePointerUp();
    holder_ = Holder::None;
  }
}

void SdlPointerInput::handle(const SDL_Event& event, Input& input, Screen& screen) {
  switch (event.type) {
  case SDL_MOUSEBUTTONDOWN:
    if (event.button.which != kMouseFromTouch && event.button.button == SDL_BUTTON_LEFT &&
        holder_ == Holder::None) {
      holder_ = Holder::Mouse;
      input.queuePointer(Input::EventKind::Down, fromWindowPoint(event.button.x, event.button.y));
    }
    break;
  case SDL_MOUSEBUTTONUP:
    if (event.button.which != kMouseFromTouch && event.button.button == SDL_BUTTON_LEFT &&
        holder_ == Holder::Mouse) {
      holder_ = Holder::None;
      input.queuePointer(Input::EventKind::Up, fromWindowPoint(event.button.x, event.button.y));
    }
    break;
  case SDL_MOUSEMOTION:
    // A hovering mouse moves the pointer too; a finger's pointer is left alone.
    if (event.motion.which != kMouseFromTouch && holder_ != Holder::Finger) {
      input.queuePointer(Input::EventKind::Move, fromWindowPoint(event.motion.x, event.motion.y));
    }
    break;
  case SDL_FINGERDOWN:
    if (event.tfinger.touchId != kTouchFromMouse && holder_ == Holder::None) {
      holder_ = Holder::Finger;
      touch_ = event.tfinger.touchId;
      finger_ = event.tfinger.fingerId;
      input.queuePointer(Input::EventKind::Down, fromTouch(event.tfinger.x, event.tfinger.y));
    }
    break;
  case SDL_FINGERMOTION:
  case SDL_FINGERUP:
    if (holder_ == Holder::Finger && event.tfinger.touchId == touch_ &&
        event.tfinger.fingerId == finger_) {
      const bool up = event.type == SDL_FINGERUP;
      if (up) {
        holder_ = Holder::None;
      }
      input.queuePointer(up ? Input::EventKind::Up : Input::EventKind::Move,
                         fromTouch(event.tfinger.x, event.tfinger.y));
    }
    break;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
      refreshScreen(screen);
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      // The button or finger may come up where this window never hears of it.
      release(input);
    }
    break;
  default:
    break;
  }
}

} // namespace mw
