/*
 * Compares sets of balance levers and passes the current set through the world. Lending and
 * finding share one name, so changedLevers reads what lendBalanceLevers put there. knownLevel
 * looks a set up through sameLevers, which rests on operator== and its bitwise comparison of
 * floats.
 */
#include "game_api/balance_levers.h"

#include "engine/number_format.h"
#include "engine/world.h"

#include <algorithm>
#include <cstring>

namespace mw {
namespace {

constexpr std::string_view kLeversName = "balance levers";

// The page's standard library has no std::bit_cast.
std::uint32_t bitsOf(const float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool byName(const LeverValue& a, const LeverValue& b) {
  return a.name < b.name;
}

} // namespace

bool operator==(const LeverValue& a, const LeverValue& b) {
  if (a.name != b.name || a.isFloat != b.isFloat) {
    return false;
  }
  // By bits, 0.0 and -0.0 differ, while a NaN equals another with the same bits.
  return a.isFloat ? bitsOf(a.fraction) == bitsOf(b.fraction) : a.whole == b.whole;
}

const LeverValues& changedLevers(const World& world) {
  if (const BalanceLevers* const levers = lentBalanceLevers(world)) {
    return levers->changed();
  }
  // Static, because the caller gets a reference that must outlive this call.
  static const LeverValues none;
  return none;
}

const BalanceLevers* lentBalanceLevers(const World& world) {
  return dynamic_cast<const BalanceLevers*>(world.lent(kLeversName));
}

void lendBalanceLevers(World& world, BalanceLevers* const levers) {
  world.lend(kLeversName, levers);
}

bool sameLevers(const LeverValues& a, const LeverValues& b) {
  // Sorts copies, so the callers' order stays: A=1, B=2 equals B=2, A=1.
  LeverValues x = a;
  LeverValues y = b;
  std::sort(x.begin(), x.end(), byName);
  std::sort(y.begin(), y.end(), byName);
  return x == y;
}

const BalanceLevel* knownLevel(const std::vector<BalanceLevel>& levels,
                               const LeverValues& changed) {
  // The first match wins; an empty set finds a level that changes nothing.
  for (const BalanceLevel& level : levels) {
    if (sameLevers(level.changed, changed)) {
      return &level;
    }
  }
  return nullptr;
}

std::string describeLever(const LeverValue& lever) {
  return lever.name + "=" +
         (lever.isFloat ? formatShortestFloat(lever.fraction) : std::to_string(lever.whole));
}

} // namespace mw
