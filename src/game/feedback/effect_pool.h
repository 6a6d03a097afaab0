#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/vector_math.h"

#include <string>
#include <vector>

namespace mw {

// Bursts and floating numbers over the board, shown on objects the scene made: a busy wave
// makes none while it runs. When every one is in use the oldest is taken again. They run on
// real time, so that a pause does not freeze one in the air, and never touch the match.
class EffectPool final : public ComponentOf<EffectPool> {
public:
  static constexpr std::string_view kTypeName = "EffectPool";

  void reflect(Reflection& r) override;
  void update() override;

  // A ring of light that grows and fades where something happened; `size` in world units.
  void burst(Vec3 at, Color color, float size);
  // A short text that rises from `at` and fades.
  void floatText(Vec3 at, std::string text, Color color);

  // Each holds a sprite renderer (bursts) or a world-space label (texts), inactive until used.
  ObjectList bursts;
  ObjectList texts;

  static constexpr float kBurstSeconds = 0.35f;
  static constexpr float kTextSeconds = 0.9f;

private:
  struct Running {
    ObjectRef object;
    Vec3 from;
    Color color;
    float size = 1;
    float age = 0;
  };
  // A free object of `pool`, or the oldest running one.
  static GameObject* take(const ObjectList& pool, std::vector<Running>& running);
  void advanceBursts(float dt, bool reducedMotion);
  void advanceTexts(float dt, bool reducedMotion);

  std::vector<Running> bursts_;
  std::vector<Running> texts_;
};

} // namespace mw
