/*
 * Provides a strategy that makes no moves, leaving the match to run untouched.
 */
#include "simulate/players.h"

namespace mw {
namespace {

class IdlePlayer final : public Strategy {
public:
  void act(PlayerView&) override {}
};

} // namespace

std::unique_ptr<Strategy> makeIdlePlayer() {
  return std::make_unique<IdlePlayer>();
}

} // namespace mw
