#include "simulate/board_hand.h"
#include "simulate/match_screen.h"
#include "simulate/player_view.h"
#include "simulate/players.h"
#include "simulate/wave_routine.h"

#include <algorithm>

namespace mw {
namespace {

constexpr std::int32_t kGeneratorsPerWave = 2;
constexpr std::int32_t kFirstBigTowerWave = 8;
constexpr std::int32_t kEnergySalesPerTurn = 3;

class SensiblePlayer final : public Strategy {
public:
  void act(PlayerView& view) override {
    if (hand_.busy()) {
      hand_.step(view);
      return;
    }
    if (routine_.newWave(view)) {
      beginWave(view);
      return;
    }
    if (!routine_.turnDue(view)) {
      return;
    }
    const std::int32_t coins = screen::amount(view, screen::kEnergy);
    const std::int32_t sales =
        (coins + screen::kEnergyCoinsPerSale - 1) / screen::kEnergyCoinsPerSale;
    for (std::int32_t i = 0; i < std::min(sales, kEnergySalesPerTurn); ++i) {
      hand_.click(screen::kSellEnergy);
    }
    if (!hand_.mayHaveRoom()) {
      hand_.sweepMerges();
      return;
    }
    const std::int32_t gold = screen::amount(view, screen::kGold);
    if (routine_.wave() >= kFirstBigTowerWave && routine_.turn() == 0 &&
        gold >= screen::kBigTowerPrice) {
      hand_.place(screen::kBuildBigTower, CellMemory::Tower);
    } else if (gold >= screen::kTowerPrice) {
      hand_.place(screen::kBuildTower, CellMemory::Tower);
    }
    if (routine_.turn() % 4 == 3) {
      hand_.sweepMerges();
    }
  }

private:
  void beginWave(PlayerView& view) {
    hand_.waveBegan(routine_.wave());
    if (screen::amount(view, screen::kBonusCount) > 0) {
      hand_.click(screen::kBonus);
      hand_.click(screen::kAttackBonus);
    }
    if (routine_.wave() < 30) {
      for (std::int32_t i = 0; i < kGeneratorsPerWave; ++i) {
        hand_.place(screen::kBuildGenerator, CellMemory::Generator);
      }
    }
  }

  WaveRoutine routine_{5, 8};
  BoardHand hand_;
};

} // namespace

std::unique_ptr<Strategy> makeSensiblePlayer() {
  return std::make_unique<SensiblePlayer>();
}

} // namespace mw
