/*
 * Hands the lent MatchPayments the world's own store to write its note in; with none lent, the
 * call does nothing.
 */
#include "game_api/match_payments.h"

#include "engine/world.h"

namespace mw {
namespace {

constexpr std::string_view kPaymentsName = "match payments";

} // namespace

void noteMatchPaying(World& world) {
  if (auto* const payments = dynamic_cast<MatchPayments*>(world.lent(kPaymentsName))) {
    payments->paying(world.store());
  }
}

void lendMatchPayments(World& world, MatchPayments* const payments) {
  world.lend(kPaymentsName, payments);
}

} // namespace mw
