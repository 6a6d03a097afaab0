/*
 * A player with a steady plan for each wave. When a wave begins it takes a bonus if it holds one
 * and asks for generators up to a last wave; on each turn its routine grants, it sells energy
 * first and then builds. The big tower is asked for on turn 0 only, from wave 8 on.
 */
#include "simulate/hand_player.h"
#include "simulate/match_screen.h"
#include "simulate/player_view.h"
#include "simulate/players.h"

#include <algorithm>

namespace mw {
namespace {

constexpr std::int32_t kGeneratorsPerWave = 2;
constexpr std::int32_t kLastGeneratorWave = 29;
constexpr std::int32_t kFirstBigTowerWave = 8;
constexpr std::int32_t kEnergySalesPerTurn = 3;

class SensiblePlayer final : public HandPlayer {
public:
  SensiblePlayer() : HandPlayer(WaveRoutine{5, 8}) {}

private:
  void onNewWave(PlayerView& view) override {
    if (screen::amount(view, screen::kBonusCount) > 0) {
      hand_.click(screen::kBonus);
      hand_.click(screen::kAttackBonus);
    }
    if (routine_.wave() <= kLastGeneratorWave) {
      for (std::int32_t i = 0; i < kGeneratorsPerWave; ++i) {
        hand_.place(screen::kBuildGenerator, CellMemory::Generator);
      }
    }
  }

  void decide(PlayerView& view) override {
    if (!routine_.turnDue(view)) {
      return;
    }
    const std::int32_t coins = screen::amount(view, screen::kEnergy);
    // Rounds up, so a remainder gets a sale too: 12 coins give (12 + 4) / 5 = 3 sales, and none
    // give 4 / 5 = 0.
    const std::int32_t sales =
        (coins + screen::kEnergyCoinsPerSale - 1) / screen::kEnergyCoinsPerSale;
    for (std::int32_t i = 0; i < std::min(sales, kEnergySalesPerTurn); ++i) {
      hand_.click(screen::kSellEnergy);
    }
    buildTurn(view, routine_.wave() >= kFirstBigTowerWave && routine_.turn() == 0);
  }
};

} // namespace

std::unique_ptr<Strategy> makeSensiblePlayer() {
  return std::make_unique<SensiblePlayer>();
}

} // namespace mw
