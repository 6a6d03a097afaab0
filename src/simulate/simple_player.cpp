/*
 * Takes a plain build turn whenever its routine says one is due, passing false where the sensible
 * player may ask for a big tower.
 */
#include "simulate/hand_player.h"
#include "simulate/player_view.h"
#include "simulate/players.h"

namespace mw {
namespace {

class SimplePlayer final : public HandPlayer {
public:
  SimplePlayer() : HandPlayer(WaveRoutine{5, 8}) {}

private:
  void decide(PlayerView& view) override {
    if (routine_.turnDue(view)) {
      buildTurn(view, false);
    }
  }
};

} // namespace

std::unique_ptr<Strategy> makeSimplePlayer() {
  return std::make_unique<SimplePlayer>();
}

} // namespace mw
