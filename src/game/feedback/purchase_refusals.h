#pragma once

#include "engine/audio.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game/feedback/haptic_pulses.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mw {

// A press that buys nothing says why: the button blushes, the reason shows and shakes, and a
// short buzz plays. Each watched button names what its press spends (gold, mana, energy,
// gems) and when the press was refused, judged after the frame from that amount before and
// after it.
class PurchaseRefusals final : public ComponentOf<PurchaseRefusals> {
public:
  static constexpr std::string_view kTypeName = "PurchaseRefusals";

  using Amount = std::function<std::int32_t()>;
  using Refused = std::function<bool(std::int32_t before, std::int32_t after)>;

  void reflect(Reflection& r) override;
  void start() override;
  void lateUpdate() override;

  void watch(ComponentRef<Button> button, Amount spent, Refused refused, std::string reason);

  // The reason's panel, shown for a moment; its label says the reason.
  ObjectRef notice;
  ComponentRef<Label> noticeText;
  ComponentRef<AudioSource> refusedSound;
  ComponentRef<HapticPulses> haptics;

  static constexpr float kNoticeSeconds = 1.6f;
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kBlushSeconds = 0.3f;
  static constexpr Color kBlush{255, 120, 110, 255};

  // The last refusal's reason, for tests and tools.
  const std::string& lastReason() const { return lastReason_; }

private:
  struct Watched {
    ComponentRef<Button> button;
    Amount spent;
    Refused refused;
    std::string reason;
    std::uint32_t clicks = 0;
    std::int32_t before = 0;
    Color color;
    float blush = 0;
  };
  void refuse(Watched& watched);
  void animate(float dt, bool reducedMotion);

  std::vector<Watched> watched_;
  std::string lastReason_;
  Vec2 noticeHome_;
  float noticeLeft_ = 0;
  float shakeLeft_ = 0;
};

} // namespace mw
