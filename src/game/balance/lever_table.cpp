/*
 * Keeps the table of levers, the named numbers of a Balance that may be changed, each with a range
 * and an accessor that reaches its number in whichever Balance it is given. The table is built
 * once, on first use, and the rest of the code works from it: text is read into a value, values
 * are checked, a set is reduced to what differs from Normal, and that set is applied to a fresh
 * Balance. matchBalance is the end of that path, giving the numbers for the level a match is
 * played on. The order in which levers are added is also the order in which changed values are
 * listed.
 */
#include "game/balance/lever_table.h"

#include "engine/number_format.h"
#include "game/match/played_level.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

using WholeField = std::int32_t Balance::*;
using FractionField = float Balance::*;
template <std::size_t N> using WholeArray = std::array<std::int32_t, N> Balance::*;
template <std::size_t N> using FractionArray = std::array<float, N> Balance::*;

// Appends levers one by one, filling only the range and accessor of the lever's own kind, whole or
// fraction. Accessors capture a pointer to a member and not a Balance, so one table serves every
// Balance.
class TableWriter {
public:
  void whole(std::string name, std::string meaning, const std::int32_t low, const std::int32_t high,
             const WholeField field) {
    Lever& lever = add(std::move(name), std::move(meaning));
    lever.wholeLow = low;
    lever.wholeHigh = high;
    // The reference return type has to be spelled out: a lambda left to deduce it would return a
    // copy, and balanceWith could not write through it.
    lever.whole = [field](Balance& b) -> std::int32_t& { return b.*field; };
  }
  void fraction(std::string name, std::string meaning, const float low, const float high,
                const FractionField field) {
    Lever& lever = add(std::move(name), std::move(meaning));
    lever.fractionLow = low;
    lever.fractionHigh = high;
    lever.fraction = [field](Balance& b) -> float& { return b.*field; };
  }
  template <std::size_t N>
  void wholeAt(std::string name, std::string meaning, const std::int32_t low,
               const std::int32_t high, const WholeArray<N> array, const std::size_t index) {
    Lever& lever = add(std::move(name), std::move(meaning));
    lever.wholeLow = low;
    lever.wholeHigh = high;
    // The index is captured by value and not checked, so callers have to keep it below N.
    lever.whole = [array, index](Balance& b) -> std::int32_t& { return (b.*array)[index]; };
  }
  template <std::size_t N>
  void fractionAt(std::string name, std::string meaning, const float low, const float high,
                  const FractionArray<N> array, const std::size_t index) {
    Lever& lever = add(std::move(name), std::move(meaning));
    lever.fractionLow = low;
    lever.fractionHigh = high;
    lever.fraction = [array, index](Balance& b) -> float& { return (b.*array)[index]; };
  }
  void towerFigure(std::string name, std::string meaning, const float low, const float high,
                   const std::size_t row, float TowerNumbers::*const figure) {
    Lever& lever = add(std::move(name), std::move(meaning));
    lever.fractionLow = low;
    lever.fractionHigh = high;
    lever.fraction = [row, figure](Balance& b) -> float& { return b.towers[row].*figure; };
  }

  std::vector<Lever> table;

private:
  // The reference points into the vector and holds only until the next add, which may move the
  // elements. Each caller finishes with it before returning.
  Lever& add(std::string name, std::string meaning) {
    Lever lever;
    lever.name = std::move(name);
    lever.meaning = std::move(meaning);
    return table.emplace_back(std::move(lever));
  }
};

void addMatchLevers(TableWriter& t) {
  t.fraction("TrainingSeconds", "training countdown before wave 1, s", 0, 600,
             &Balance::trainingSeconds);
  t.fraction("WaveSeconds", "interval after wave 1, s", 1, 600, &Balance::waveSeconds);
  t.fraction("WaveIntervalRise", "seconds the wave interval grows by at each wave", 0, 60,
             &Balance::waveIntervalRise);
  t.fraction("WaveIntervalCap", "the wave interval grows while below this, s", 1, 3600,
             &Balance::waveIntervalCap);
  t.fraction("FirstIncomeSeconds", "seconds from wave 1 to the first income", 1, 600,
             &Balance::firstIncomeSeconds);
  t.fraction("IncomeSeconds", "income interval at first, s", 1, 600, &Balance::incomeSeconds);
  t.fraction("IncomeIntervalRise", "seconds the income interval grows by at each income", 0, 60,
             &Balance::incomeIntervalRise);
  t.fraction("IncomeIntervalCap", "the income interval grows while below this, s", 1, 3600,
             &Balance::incomeIntervalCap);
  t.whole("StartGold", "gold a match starts with, before the gold upgrade", 0, 1000000,
          &Balance::startGold);
  t.whole("HitPoints", "hit points a match starts with, before the upgrade", 1, 100000,
          &Balance::hitPoints);
  t.whole("GoldIncome", "gold of the income in wave 1", 0, 100000, &Balance::goldIncome);
  t.whole("IncomeRise", "gold the income grows by at each income after wave 1", 0, 10000,
          &Balance::incomeRise);
  t.whole("StartMana", "mana as training ends", 0, 1000000, &Balance::startMana);
  t.whole("WaveMana", "mana at every wave start from wave 2", 0, 100000, &Balance::waveMana);
  t.whole("KillScore", "score for every kill", 0, 10000, &Balance::killScore);
  t.whole("Tower1Cost", "gold price of a first-tier tower", 1, 1000000, &Balance::tower1Cost);
  t.whole("Tower2Cost", "gold price of a big (fourth-tier) tower", 1, 1000000,
          &Balance::tower2Cost);
  t.whole("GeneratorCost", "mana price of a generator", 1, 1000000, &Balance::generatorCost);
  t.whole("EnergyPriceLow", "lowest energy price drawn, before the wave number", 0, 100000,
          &Balance::energyPriceLow);
  // At least 1, as the range leaves out its upper end and a spread of 0 would have no price in it.
  // A low of 90 with a spread of 90 draws 90 to 179.
  t.whole("EnergyPriceSpread", "energy prices drawn from [low, low + spread)", 1, 100000,
          &Balance::energyPriceSpread);
  // Lever names count the buttons from 1 while the array counts from 0: BuyButton1Gold is element
  // 0.
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    t.wholeAt<3>("BuyButton" + n + "Gold", "gold buy button " + n + " needs and takes", 0, 100000,
                 &Balance::buyButtonGold, i);
  }
  t.fraction("BuyCooldown", "seconds a buy button cools down", 1, 3600, &Balance::buyCooldown);
  t.whole("SaleBonusStep", "sale bonus percent of round bonus 1", 0, 1000, &Balance::saleBonusStep);
  t.fraction("AttackBonusStep", "attack bonus percent of round bonus 2", 0, 1000,
             &Balance::attackBonusStep);
}

void addEnemyLevers(TableWriter& t) {
  t.whole("FirstWaveEnemies", "enemies of wave 1", 0, 10000, &Balance::firstWaveEnemies);
  t.whole("WaveSizeOffset", "enemies of wave N from 2 on: N plus this", 0, 10000,
          &Balance::waveSizeOffset);
  t.fraction("EnemyHealth", "hit points of wave 1's enemies", 1, 1000000, &Balance::enemyHealth);
  t.fraction("HealthRiseEarly", "percent health rises by at waves 2 to 4", 0, 200,
             &Balance::healthRiseEarly);
  t.fraction("HealthRiseWave5", "percent health rises by at wave 5", 0, 200,
             &Balance::healthRiseWave5);
  t.fraction("HealthRiseFifth", "percent health rises by at waves 10, 15, ... 30", 0, 200,
             &Balance::healthRiseFifth);
  t.fraction("HealthRiseOther", "percent health rises by at every other wave from 6", 0, 200,
             &Balance::healthRiseOther);
  t.fraction("FirstSpawnSeconds", "seconds from wave 1's start to its first enemy", 0, 60,
             &Balance::firstSpawnSeconds);
  t.fraction("SpawnSeconds", "seconds between enemies of a wave", 0.05f, 60,
             &Balance::spawnSeconds);
  t.fraction("BossGrowth", "percent each boss of the extra wave outgrows the one before", 0, 100,
             &Balance::bossGrowth);
  t.fraction("EnemySpeed", "world units an enemy walks a second", 0.1f, 6, &Balance::enemySpeed);
  t.whole("EscapeDamage", "hit points an escaping enemy costs", 0, 100000, &Balance::escapeDamage);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    t.fractionAt<3>("SuperEnemy" + n + "HitPoints", "hit points of special enemy " + n, 1, 10000000,
                    &Balance::superHitPoints, i);
    t.wholeAt<3>("SuperEnemy" + n + "Mana", "mana a kill of special enemy " + n + " pays", 0,
                 1000000, &Balance::superMana, i);
  }
  t.whole("SuperEscapeDamage", "hit points an escaping special enemy costs", 0, 100000,
          &Balance::superEscapeDamage);
  t.whole("GeneratorLife", "wave starts a generator lasts", 1, 100, &Balance::generatorLife);
  t.fraction("GeneratorCycleSeconds", "seconds a generator takes for an extra coin", 1, 3600,
             &Balance::generatorCycleSeconds);
  // A sum of the kinds' bits: 9 is 1 + 8, Tank and Laser. The lower limit of 1 rules out a mask
  // with no kind to draw.
  t.whole("TowerKinds", "kinds a tower is drawn from: 1 Tank, 2 Turrel, 4 BigGun, 8 Laser, 16 MG",
          1, kAllTowerKinds, &Balance::towerKindMask);
}

// A tower's figures may go from a quarter to four times their Normal value (damage from none
// to ten times); sell prices a fifth either way, which keeps the tiers' keys apart.
void addTowerLevers(TableWriter& t) {
  // Limits are worked out from the default Balance, so changing one of Normal's tower figures or
  // sell prices moves the range its lever accepts as well.
  const Balance normal;
  struct Figure {
    std::string_view name;
    std::string_view meaning;
    float TowerNumbers::*field;
    float lowFactor;
    float highFactor;
  };
  // Factors applied to the Normal value: a delay of 2 seconds would accept 0.5 to 8.
  const std::array<Figure, 4> figures = {{
      {"Range", "range, world units", &TowerNumbers::range, 0.25f, 4},
      {"Delay", "seconds between shots", &TowerNumbers::delay, 0.25f, 4},
      {"MinDamage", "least damage of a shot", &TowerNumbers::minDamage, 0, 10},
      {"MaxDamage", "most damage of a shot", &TowerNumbers::maxDamage, 0, 10},
  }};
  for (std::size_t tier = 1; tier <= kSellTiers; ++tier) {
    for (std::size_t variant = 0; variant < kTowerKinds.size(); ++variant) {
      // Rows run through all the kinds of tier 1, then all of tier 2, and so on. With five kinds,
      // variant 2 of tier 2 is row 1 * 5 + 2 = 7. The tower rows of Balance must keep this order,
      // or a lever would change another tower's figure.
      const std::size_t row = (tier - 1) * kTowerKinds.size() + variant;
      const std::string kind = std::string(kTowerKinds[variant]) + std::to_string(tier);
      for (const Figure& f : figures) {
        const float value = normal.towers[row].*(f.field);
        t.towerFigure(kind + "." + std::string(f.name), kind + " " + std::string(f.meaning),
                      value * f.lowFactor, value * f.highFactor, row, f.field);
      }
    }
  }
  for (std::size_t tier = 0; tier < kSellTiers; ++tier) {
    const std::int32_t price = normal.sellPrices[tier];
    const std::string n = std::to_string(tier + 1);
    // Whole-number division, with the low end rounded up and the high end down so that neither
    // passes a fifth: a price of 136 gives (544 + 4) / 5 = 109 and 816 / 5 = 163.
    t.wholeAt<kSellTiers>("Tier" + n + ".SellPrice",
                          "gold for selling a tier-" + n + " tower, and its merge key",
                          (price * 4 + 4) / 5, price * 6 / 5, &Balance::sellPrices, tier);
  }
}

// Runs while leverTable's static is being initialised, so nothing called from here may use
// leverTable, findLever or normalValue on the way: entering that initialisation again is undefined
// behaviour.
std::vector<Lever> makeTable() {
  TableWriter writer;
  addMatchLevers(writer);
  addEnemyLevers(writer);
  addTowerLevers(writer);
  // The move is needed because a member of a local object is not moved implicitly on return;
  // without it the whole table would be copied.
  return std::move(writer.table);
}

// Both ends are allowed; NaN and the infinities are not. Only the side named by value.isFloat is
// compared, so the caller must already know that value and lever are of the same kind.
bool withinRange(const Lever& lever, const LeverValue& value) {
  return value.isFloat ? std::isfinite(value.fraction) && value.fraction >= lever.fractionLow &&
                             value.fraction <= lever.fractionHigh
                       : value.whole >= lever.wholeLow && value.whole <= lever.wholeHigh;
}

// Gives the table's size for an unknown name, which callers must test for before indexing. Names
// are matched exactly, upper and lower case included.
std::size_t tableIndex(const std::string_view name) {
  const std::vector<Lever>& table = leverTable();
  const auto it = std::find_if(table.begin(), table.end(),
                               [name](const Lever& lever) { return lever.name == name; });
  return static_cast<std::size_t>(it - table.begin());
}

} // namespace

const std::vector<Lever>& leverTable() {
  // Built once: it only names the numbers of a Balance and holds no state of a match.
  static const std::vector<Lever> table = makeTable();
  return table;
}

// Null for an unknown name. The table never changes once built, so the pointer stays good for the
// rest of the run.
const Lever* findLever(const std::string_view name) {
  const std::size_t index = tableIndex(name);
  return index < leverTable().size() ? &leverTable()[index] : nullptr;
}

LeverValue normalValue(const Lever& lever) {
  // Not const, because the accessors take a Balance they could also write to.
  Balance normal;
  LeverValue value;
  value.name = lever.name;
  value.isFloat = lever.isFloat();
  if (value.isFloat) {
    value.fraction = lever.fraction(normal);
  } else {
    value.whole = lever.whole(normal);
  }
  return value;
}

std::string_view leverType(const Lever& lever) {
  return lever.isFloat() ? "float" : "int32";
}

std::string leverRange(const Lever& lever) {
  return lever.isFloat()
             ? formatShortestFloat(lever.fractionLow) + " to " +
                   formatShortestFloat(lever.fractionHigh)
             : std::to_string(lever.wholeLow) + " to " + std::to_string(lever.wholeHigh);
}

// Parses the text as the lever's own kind, then checks the range. `error` is written only on
// failure and otherwise keeps what it held. For EscapeDamage, the text -1 gives: EscapeDamage
// takes a whole number from 0 to 100000, not "-1".
std::optional<LeverValue> readLeverValue(const Lever& lever, const std::string_view text,
                                         std::string& error) {
  LeverValue value;
  value.name = lever.name;
  value.isFloat = lever.isFloat();
  const bool read =
      value.isFloat ? parseFloat(text, value.fraction) : parseInt32(text, value.whole);
  // -0 plays as 0 and is written as 0.
  value.fraction = value.fraction == 0 ? 0.0f : value.fraction;
  // A failed parse is tested first, so the range is never judged on a value that was not read.
  if (!read || !withinRange(lever, value)) {
    error = lever.name + " takes " + (value.isFloat ? "a number" : "a whole number") + " from " +
            leverRange(lever) + ", not \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  return value;
}

// Reports the first problem found, in the order of the list, or nothing when every value can be
// used; an empty list has no problem. A lever named twice is not reported.
std::optional<std::string> leverValuesProblem(const LeverValues& values) {
  for (const LeverValue& value : values) {
    const Lever* const lever = findLever(value.name);
    if (lever == nullptr) {
      return "this game has no balance lever \"" + value.name + "\"";
    }
    // Has to come before the range check, which would otherwise compare against limits that were
    // never filled in for this lever.
    if (lever->isFloat() != value.isFloat) {
      return lever->name + " is " + (lever->isFloat() ? "a float" : "an int32") + ", not " +
             (value.isFloat ? "a float" : "an int32");
    }
    if (!withinRange(*lever, value)) {
      return describeLever(value) + " is outside " + leverRange(*lever);
    }
  }
  return std::nullopt;
}

// Brings a set into one standard form: table order, one value for each lever, nothing that equals
// Normal. Sets that differ only in order, or in values that change nothing, come out the same, so
// the results can be compared with each other. Ranges are not checked here.
LeverValues changedFromNormal(const LeverValues& values) {
  std::vector<std::optional<LeverValue>> byLever(leverTable().size());
  for (const LeverValue& value : values) {
    const std::size_t index = tableIndex(value.name);
    if (index < byLever.size()) {
      // The last value given for a lever wins: HitPoints 15 followed by HitPoints 20 leaves 20. A
      // name the table lacks is dropped silently.
      byLever[index] = value;
    }
  }
  LeverValues changed;
  // Walking the table and not the input sets the order: EnemySpeed given before HitPoints comes
  // out after it, since the match levers are added before the enemy levers.
  for (std::size_t i = 0; i < byLever.size(); ++i) {
    if (byLever[i] && !(*byLever[i] == normalValue(leverTable()[i]))) {
      changed.push_back(*byLever[i]);
    }
  }
  return changed;
}

// Starts from Normal and writes each usable value over it, so levers not listed keep Normal's
// number.
Balance balanceWith(const LeverValues& changed) {
  Balance balance;
  for (const LeverValue& value : changed) {
    const Lever* const lever = findLever(value.name);
    // Each value is judged alone: one with an unknown name, the wrong kind or a number out of
    // range is skipped, and the others still apply. The kind must match before the writes below,
    // as a lever has only its own kind's accessor filled in.
    if (lever == nullptr || leverValuesProblem({value})) {
      continue;
    }
    if (value.isFloat) {
      lever->fraction(balance) = value.fraction;
    } else {
      lever->whole(balance) = value.whole;
    }
  }
  return balance;
}

// Worked out afresh from the match's level at each call; nothing is kept between calls. A value
// that balanceWith skips leaves Normal's number in the match and raises no error here.
Balance matchBalance(World& world) {
  const LeverValues changed = levelForMatch(world).level.changed;
  return changed.empty() ? Balance{} : balanceWith(changed);
}

} // namespace mw
