#include "simulate/board_hand.h"
#include "simulate/match_screen.h"
#include "simulate/player_view.h"
#include "simulate/players.h"
#include "simulate/wave_routine.h"

namespace mw {
namespace {

class SimplePlayer final : public Strategy {
public:
  void act(PlayerView& view) override {
    if (hand_.busy()) {
      hand_.step(view);
      return;
    }
    if (routine_.newWave(view)) {
      hand_.waveBegan(routine_.wave());
    }
    if (!routine_.turnDue(view)) {
      return;
    }
    if (screen::amount(view, screen::kGold) >= screen::kTowerPrice && hand_.mayHaveRoom()) {
      hand_.place(screen::kBuildTower, CellMemory::Tower);
    }
    if (routine_.turn() % 4 == 3) {
      hand_.sweepMerges();
    }
  }

private:
  WaveRoutine routine_{5, 8};
  BoardHand hand_;
};

} // namespace

std::unique_ptr<Strategy> makeSimplePlayer() {
  return std::make_unique<SimplePlayer>();
}

} // namespace mw
