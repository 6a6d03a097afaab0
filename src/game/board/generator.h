#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

#include <cstdint>

namespace mw {

class GameController;

// An energy generator: every wave countdown that runs out wears it by one point of life and
// yields one energy coin; at no life left it removes itself half a second later.
class Generator final : public ComponentOf<Generator> {
public:
  static constexpr std::string_view kTypeName = "Generator";
  static constexpr float kRemoveDelay = 0.5f;

  void reflect(Reflection& r) override;
  void start() override;

  void DamageGen();

private:
  void DestroyGen();
  void addGeneratorCoins();

  ComponentRef<GameController> _GameController;

public:
  ObjectRef gc;
  // The health bar, shrunk along x as life runs out.
  ObjectRef hp;
  std::int32_t _hp = 2;
};

} // namespace mw
