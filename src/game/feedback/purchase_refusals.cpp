/*
 * Finds button presses that bought nothing and answers them with a sound, a buzz, a tinted button
 * and a shaking notice. watch adds entries and must be called before start, which fills in each
 * one's click count, colour and amount. From then on lateUpdate compares those with the current
 * values, refuse starts the timers, and animate runs them down.
 */
#include "game/feedback/purchase_refusals.h"

#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/feedback/play_sound.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mw {
namespace {

// Side to side and settling, in canvas units.
constexpr std::array<float, 7> kShake = {-18, 16, -12, 10, -6, 4, 0};

Image* imageOf(const ComponentRef<Button>& button) {
  const Button* const b = button.get();
  return b != nullptr ? b->gameObject().getComponent<Image>() : nullptr;
}

} // namespace

void PurchaseRefusals::reflect(Reflection& r) {
  r.field("notice", notice, kPublic);
  r.field("noticeText", noticeText, kPublic);
  r.field("refusedSound", refusedSound, kPublic);
  r.field("haptics", haptics, kPublic);
}

// Neither function may be empty: start calls spent even for an entry whose button is missing.
void PurchaseRefusals::watch(ComponentRef<Button> button, Amount spent, Refused refused,
                             std::string reason) {
  Watched watched;
  watched.button = std::move(button);
  watched.spent = std::move(spent);
  watched.refused = std::move(refused);
  watched.reason = std::move(reason);
  watched_.push_back(std::move(watched));
}

void PurchaseRefusals::start() {
  if (const GameObject* const panel = notice.get()) {
    if (const auto* const rect = panel->getComponent<RectTransform>()) {
      noticeHome_ = rect->anchoredPosition;
    }
  }
  for (Watched& w : watched_) {
    if (const Button* const button = w.button.get()) {
      w.clicks = button->clickCount();
    }
    if (const Image* const image = imageOf(w.button)) {
      w.color = image->color;
    }
    w.before = w.spent();
  }
}

void PurchaseRefusals::lateUpdate() {
  for (Watched& w : watched_) {
    const Button* const button = w.button.get();
    if (button == nullptr) {
      continue;
    }
    const std::int32_t after = w.spent();
    // refused is asked only after a press, and several presses within one frame are judged once.
    if (button->clickCount() != w.clicks && w.refused(w.before, after)) {
      refuse(w);
    }
    // Stored on frames without a press too, so before is always the amount one frame ago.
    w.clicks = button->clickCount();
    w.before = after;
  }
  animate(world().time().unscaledDeltaTime(), world().preferences().reducedMotion);
}

void PurchaseRefusals::refuse(Watched& watched) {
  lastReason_ = watched.reason;
  playSound(refusedSound);
  if (HapticPulses* const buzz = haptics.get()) {
    buzz->pulse();
  }
  setText(noticeText, watched.reason);
  activate(notice);
  noticeLeft_ = kNoticeSeconds;
  shakeLeft_ = kShakeSeconds;
  watched.blush = kBlushSeconds;
  if (Image* const image = imageOf(watched.button)) {
    // Tinted from the stored colour, not the current one, so repeated refusals do not add up.
    image->color = tinted(watched.color, kBlush);
  }
}

void PurchaseRefusals::animate(const float dt, const bool reducedMotion) {
  // Runs ahead of the return below, so buttons get their colour back whatever the notice is doing.
  for (Watched& w : watched_) {
    if (w.blush > 0) {
      w.blush -= dt;
      Image* const image = imageOf(w.button);
      if (w.blush <= 0 && image != nullptr) {
        image->color = w.color;
      }
    }
  }
  if (noticeLeft_ <= 0) {
    return;
  }
  noticeLeft_ -= dt;
  if (noticeLeft_ <= 0) {
    deactivate(notice);
  }
  GameObject* const panel = notice.get();
  auto* const rect = panel != nullptr ? panel->getComponent<RectTransform>() : nullptr;
  if (rect == nullptr) {
    return;
  }
  float offset = 0;
  if (shakeLeft_ > 0 && !reducedMotion) {
    // With 0.14 s of 0.35 left, done is 0.6, the step is 4 and the offset -6. The min guards the
    // index should done round up to 1.
    const float done = 1 - shakeLeft_ / kShakeSeconds;
    const auto step = static_cast<std::size_t>(done * static_cast<float>(kShake.size()));
    offset = kShake[std::min(step, kShake.size() - 1)];
  }
  shakeLeft_ = std::max(shakeLeft_ - dt, 0.0f);
  // Offset from the stored home, so shakes cannot make the panel drift.
  rect->anchoredPosition = {noticeHome_.x + offset, noticeHome_.y};
}

} // namespace mw
