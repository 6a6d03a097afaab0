#pragma once

#include "engine/lent_part.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class World;

// One balance lever set to a value, by the lever's name: a 32-bit integer or a
// single-precision float, as the number it stands for.
struct LeverValue {
  std::string name;
  bool isFloat = false;
  std::int32_t whole = 0;
  float fraction = 0;

  // Floats by their bits: a value is changed when it would play differently.
  friend bool operator==(const LeverValue& a, const LeverValue& b);
};

// Levers that differ from Normal, in the order of the game's table of levers.
using LeverValues = std::vector<LeverValue>;

// A named set of lever values that the game knows (a difficulty level, a daily twist): its
// name as replays record it, its levers that differ from Normal, and what a player reads of it
// ("Difficulty: Hard"). "Normal" changes none.
struct BalanceLevel {
  std::string name;
  LeverValues changed;
  std::string caption;
};

// The levers a front end or the simulator sets for the matches of a world, lent before the
// match scene loads: the scene builders and the match's set-up read them there.
class BalanceLevers final : public LentPart {
public:
  explicit BalanceLevers(LeverValues changed) : changed_(std::move(changed)) {}
  const LeverValues& changed() const { return changed_; }

private:
  LeverValues changed_;
};

// The levers lent to `world` that differ from Normal; none when nothing was lent.
const LeverValues& changedLevers(const World& world);
// What was lent, or null when nothing was: a loan of no levers is Normal, whatever the game
// would otherwise choose.
const BalanceLevers* lentBalanceLevers(const World& world);
// Lends `levers` to the game (null ends the loan); they must outlive the loan.
void lendBalanceLevers(World& world, BalanceLevers* levers);

// The same levers at the same values, whatever their order.
bool sameLevers(const LeverValues& a, const LeverValues& b);
// The level of `levels` that sets exactly these levers, if any.
const BalanceLevel* knownLevel(const std::vector<BalanceLevel>& levels, const LeverValues& changed);

// "Tower1Cost=150", "EnemySpeed=2.5": the value in its shortest form.
std::string describeLever(const LeverValue& lever);

} // namespace mw
