/*
 * Plays one step of a hand-driven player: a move under way goes first, then a new wave, then the
 * strategy's own decision. Building turns only queue moves on `hand_`, and later calls of `act`
 * play them.
 */
#include "simulate/hand_player.h"

#include "simulate/match_screen.h"

namespace mw {

void HandPlayer::act(PlayerView& view) {
  if (hand_.busy()) {
    hand_.step(view);
    return;
  }
  if (routine_.newWave(view)) {
    hand_.waveBegan(routine_.wave());
    onNewWave(view);
    // Moves queued for the new wave are played before `decide` is asked again.
    if (hand_.busy()) {
      return;
    }
  }
  decide(view);
}

void HandPlayer::buildTurn(PlayerView& view, const bool bigTowerAllowed) {
  if (!hand_.mayHaveRoom()) {
    hand_.sweepMerges();
    return;
  }
  const std::int32_t gold = screen::amount(view, screen::kGold);
  if (bigTowerAllowed && gold >= bigTowerPrice(view)) {
    hand_.place(screen::kBuildBigTower, CellMemory::Tower);
  } else if (gold >= towerPrice(view)) {
    hand_.place(screen::kBuildTower, CellMemory::Tower);
  }
  // Turns 3, 7, 11 and so on; the sweep queues behind any tower placed above.
  if (routine_.turn() % 4 == 3) {
    hand_.sweepMerges();
  }
}

std::int32_t HandPlayer::towerPrice(PlayerView& view) {
  // Zero means not read yet. The fallback price is not kept, so the next call reads the button
  // again.
  if (towerPrice_ == 0) {
    towerPrice_ = screen::price(view, screen::kBuildTower, 0);
  }
  return towerPrice_ != 0 ? towerPrice_ : screen::kTowerPrice;
}

std::int32_t HandPlayer::bigTowerPrice(PlayerView& view) {
  if (bigTowerPrice_ == 0) {
    bigTowerPrice_ = screen::price(view, screen::kBuildBigTower, 0);
  }
  return bigTowerPrice_ != 0 ? bigTowerPrice_ : screen::kBigTowerPrice;
}

} // namespace mw
