/*
 * Keeps one line of text with a countdown and draws it on a band along the window's bottom while
 * time is left. A new text replaces the old one and restarts the countdown.
 */
#include "app/window_notice.h"

#include <algorithm>

namespace mw {
namespace {

constexpr Color kBand{20, 20, 24, 220};
constexpr Color kText{245, 245, 245, 255};
constexpr float kMargin = 8;

} // namespace

void WindowNotice::show(std::string text) {
  text_ = std::move(text);
  left_ = kSeconds;
}

void WindowNotice::advance(const double realSeconds) {
  left_ = std::max(0.0, left_ - realSeconds);
}

void WindowNotice::draw(const Vec2 windowSize, DrawList& out) const {
  if (!showing()) {
    return;
  }
  // Readable on a small window, not shouting on a large one.
  const float textSize = std::clamp(windowSize.y / 36, 12.0f, 22.0f);
  // A window 720 high gives a text size of 20 and so a band of 40.
  const float height = textSize * 2;
  const float top = windowSize.y - kMargin - height;
  const float right = windowSize.x - kMargin;
  out.add(FilledPolygon{
      {{kMargin, top}, {right, top}, {right, top + height}, {kMargin, top + height}}, kBand});
  out.add(TextRun{
      text_, {kMargin, top}, {right - kMargin, height}, textSize, TextAlign::Center, kText});
}

} // namespace mw
