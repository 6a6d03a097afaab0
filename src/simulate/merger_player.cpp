/*
 * A strategy that buys a tower whenever gold and room allow, then sweeps the board for merges
 * until a sweep finds none. Each decision takes one step of that cycle.
 */
#include "simulate/hand_player.h"
#include "simulate/match_screen.h"
#include "simulate/player_view.h"
#include "simulate/players.h"

namespace mw {
namespace {

class MergerPlayer final : public HandPlayer {
public:
  MergerPlayer() : HandPlayer(WaveRoutine{0, 0}) {}

private:
  void decide(PlayerView& view) override {
    // After a placement, and again as long as the last sweep merged something.
    if (sweepWanted_) {
      sweepWanted_ = false;
      mergesBeforeSweep_ = hand_.merges();
      sweeping_ = true;
      hand_.sweepMerges();
      return;
    }
    // The sweep is judged one decision later: a count risen from 4 to 6 asks for another, an
    // unchanged one returns to building.
    if (sweeping_) {
      sweeping_ = false;
      sweepWanted_ = hand_.merges() > mergesBeforeSweep_;
      return;
    }
    if (routine_.wave() > 0 && hand_.mayHaveRoom() &&
        screen::amount(view, screen::kGold) >= towerPrice(view)) {
      hand_.place(screen::kBuildTower, CellMemory::Tower);
      sweepWanted_ = true;
    }
  }

  bool sweepWanted_ = false;
  bool sweeping_ = false;
  std::int32_t mergesBeforeSweep_ = 0;
};

} // namespace

std::unique_ptr<Strategy> makeMergerPlayer() {
  return std::make_unique<MergerPlayer>();
}

} // namespace mw
