#include "drivers/sdl/sdl_input.h"

#include <cmath>

namespace mw {
namespace {

// SDL's own constants for these are C casts, which our warnings refuse.
constexpr Uint32 kMouseFromTouch = static_cast<Uint32>(-1);
constexpr SDL_TouchID kTouchFromMouse = -1;
// A pinch zooms one step each time the fingers' distance grows or shrinks by this much.
constexpr float kPinchStep = 1.25f;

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
  screen.pixelsPerPoint = ratio(metrics_.pixelHeight, metrics_.height);
}

Vec2 SdlPointerInput::fromWindowPoint(const int x, const int y) const {
  // Mouse positions are whole points; their pixel is the centre of the point.
  const float px = (static_cast<float>(x) + 0.5f) * ratio(metrics_.pixelWidth, metrics_.width);
  const float py = (static_cast<float>(y) + 0.5f) * ratio(metrics_.pixelHeight, metrics_.height);
  return {px, py};
}

Vec2 SdlPointerInput::fromTouch(const float x, const float y) const {
  return {x * static_cast<float>(metrics_.pixelWidth),
          y * static_cast<float>(metrics_.pixelHeight)};
}

void SdlPointerInput::release(Input& input) {
  if (holder_ == Holder::Mouse || holder_ == Holder::Finger) {
    input.queuePointerUp();
  }
  holder_ = Holder::None;
  fingers_.clear();
}

float SdlPointerInput::pinchDistance() const {
  if (fingers_.size() < 2) {
    return 0;
  }
  const Vec2 a = fingers_[0].second;
  const Vec2 b = fingers_[1].second;
  return std::hypot(a.x - b.x, a.y - b.y);
}

void SdlPointerInput::fingerDown(const SDL_TouchFingerEvent& finger, Input& input) {
  if (finger.touchId == kTouchFromMouse || holder_ == Holder::Mouse ||
      (holder_ != Holder::None && finger.touchId != touch_)) {
    return;
  }
  fingers_.emplace_back(finger.fingerId, fromTouch(finger.x, finger.y));
  if (holder_ == Holder::None) {
    holder_ = Holder::Finger;
    touch_ = finger.touchId;
    finger_ = finger.fingerId;
    input.queuePointer(Input::EventKind::Down, fingers_.back().second);
  } else if (holder_ == Holder::Finger) {
    // A second finger: what the first one began is not a tap or a drag but a pinch.
    holder_ = Holder::Pinch;
    input.queuePointer(Input::EventKind::Cancel, fingers_.front().second);
    pinchStart_ = pinchDistance();
  } else {
    pinchStart_ = pinchDistance();
  }
}

void SdlPointerInput::fingerMoved(const SDL_TouchFingerEvent& finger, Input& input) {
  if (holder_ == Holder::None || holder_ == Holder::Mouse || finger.touchId != touch_) {
    return;
  }
  for (auto& [id, at] : fingers_) {
    if (id == finger.fingerId) {
      at = fromTouch(finger.x, finger.y);
    }
  }
  if (holder_ == Holder::Finger && finger.fingerId == finger_) {
    input.queuePointer(Input::EventKind::Move, fromTouch(finger.x, finger.y));
    return;
  }
  if (holder_ != Holder::Pinch || !(pinchStart_ > 0)) {
    return;
  }
  const float distance = pinchDistance();
  while (distance >= pinchStart_ * kPinchStep) {
    input.queueZoomSteps(1);
    pinchStart_ *= kPinchStep;
  }
  while (distance <= pinchStart_ / kPinchStep) {
    input.queueZoomSteps(-1);
    pinchStart_ /= kPinchStep;
  }
}

void SdlPointerInput::fingerUp(const SDL_TouchFingerEvent& finger, Input& input) {
  if (holder_ == Holder::None || holder_ == Holder::Mouse || finger.touchId != touch_) {
    return;
  }
  std::erase_if(fingers_, [&finger](const auto& f) { return f.first == finger.fingerId; });
  if (holder_ == Holder::Finger && finger.fingerId == finger_) {
    holder_ = Holder::None;
    input.queuePointer(Input::EventKind::Up, fromTouch(finger.x, finger.y));
  } else if (holder_ == Holder::Pinch) {
    // The pinch lasts until every finger is off; a lone finger left is not a new press.
    if (fingers_.empty()) {
      holder_ = Holder::None;
    } else {
      pinchStart_ = pinchDistance();
    }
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
    fingerDown(event.tfinger, input);
    break;
  case SDL_FINGERMOTION:
    fingerMoved(event.tfinger, input);
    break;
  case SDL_FINGERUP:
    fingerUp(event.tfinger, input);
    break;
  case SDL_MOUSEWHEEL: {
    const float turned = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                         : event.wheel.preciseY;
    wheel_ += turned;
    // A notch is one step; a touchpad's small turns add up to one.
    const int steps = static_cast<int>(wheel_);
    if (steps != 0) {
      input.queueZoomSteps(steps);
      wheel_ -= static_cast<float>(steps);
    }
    break;
  }
  case SDL_KEYDOWN:
    if (event.key.repeat == 0 &&
        (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
      input.queueBackRequest();
    }
    break;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
      refreshScreen(screen);
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      // The button or finger may come up where this window never hears of it.
      release(input);
      input.queuePauseRequest();
    } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
      input.queuePauseRequest();
    }
    break;
  default:
    break;
  }
}

} // namespace mw
