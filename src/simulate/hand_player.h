#pragma once

#include "simulate/board_hand.h"
#include "simulate/strategy.h"
#include "simulate/wave_routine.h"

#include <cstdint>

namespace mw {

// A player whose moves go through a BoardHand: while a move is under way it goes on with it;
// otherwise it notices a new wave (and lets what that asks for be played first), then decides.
class HandPlayer : public Strategy {
public:
  void act(PlayerView& view) final;

protected:
  explicit HandPlayer(const WaveRoutine routine) : routine_(routine) {}
  virtual void onNewWave(PlayerView&) {}
  virtual void decide(PlayerView& view) = 0;

  // A turn of building: a first-tier tower when the gold allows (a big tower instead when
  // `bigTowerAllowed` and the gold allows that), and a sweep for merges every fourth turn, or
  // at once when the board seems full.
  void buildTurn(PlayerView& view, bool bigTowerAllowed);

  // What the build buttons ask, read off them once.
  std::int32_t towerPrice(PlayerView& view);
  std::int32_t bigTowerPrice(PlayerView& view);

  WaveRoutine routine_;
  BoardHand hand_;

private:
  std::int32_t towerPrice_ = 0;
  std::int32_t bigTowerPrice_ = 0;
};

} // namespace mw
