#include "game/balance/daily_twists.h"

#include "game/balance/lever_table.h"

namespace mw {
namespace {

LeverValue whole(std::string name, const std::int32_t value) {
  return LeverValue{std::move(name), false, value, 0};
}

LeverValue fraction(std::string name, const float value) {
  return LeverValue{std::move(name), true, 0, value};
}

DailyTwist twist(std::string name, std::string text, const LeverValues& levers) {
  return DailyTwist{
      BalanceLevel{"Twist." + name, changedFromNormal(levers), "Daily twist: " + text}, text};
}

// Each changes a few of Normal's numbers and keeps every rule; the README lists them with their
// values. None pays more gems than Normal's rules pay for its score.
std::vector<DailyTwist> makeTwists() {
  return {
      twist("Swift", "Enemies walk 25% faster", {fraction("EnemySpeed", 2.25f)}),
      twist("Bargain", "Towers 20% cheaper, enemies 30% tougher",
            {whole("Tower1Cost", 136), whole("Tower2Cost", 1240), fraction("EnemyHealth", 234)}),
      // Tank and Laser: 1 + 8.
      twist("TwoKinds", "Only Tanks and Lasers are built", {whole("TowerKinds", 9)}),
      twist("Generators", "Generators last a wave longer", {whole("GeneratorLife", 3)}),
      twist("Crowds", "Bigger waves of weaker enemies",
            {whole("FirstWaveEnemies", 26), whole("WaveSizeOffset", 20),
             fraction("EnemyHealth", 150)}),
      twist("RichStart", "1000 gold to start, slower income",
            {whole("StartGold", 1000), whole("IncomeRise", 5)}),
      twist("Mana", "50% more mana every wave", {whole("StartMana", 300), whole("WaveMana", 300)}),
      twist("Leaks", "Escaping enemies cost 2 hit points", {whole("EscapeDamage", 2)}),
      twist("QuickWaves", "Waves come 10 seconds sooner",
            {fraction("WaveSeconds", 35), fraction("WaveIntervalCap", 55)}),
      twist("Energy", "Energy sells for 50% more",
            {whole("EnergyPriceLow", 90), whole("EnergyPriceSpread", 90)}),
  };
}

} // namespace

const std::vector<DailyTwist>& dailyTwists() {
  // Built once: named values, no state of a match.
  static const std::vector<DailyTwist> twists = makeTwists();
  return twists;
}

std::optional<std::size_t> dailyTwistOf(const LeverValues& changed) {
  const std::vector<DailyTwist>& twists = dailyTwists();
  for (std::size_t i = 0; i < twists.size(); ++i) {
    if (sameLevers(twists[i].level.changed, changed)) {
      return i;
    }
  }
  return std::nullopt;
}

} // namespace mw
