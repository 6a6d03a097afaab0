#include "game/balance/balance_levels.h"

#include "game/balance/lever_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace mw {
namespace {

LeverValue whole(std::string name, const std::int32_t value) {
  return LeverValue{std::move(name), false, value, 0};
}

LeverValue fraction(std::string name, const float value) {
  return LeverValue{std::move(name), true, 0, value};
}

// Measured with `mergewave simulate --difficulty LEVEL` on 400 matches: the sensible strategy
// clears wave 30 in about half of Hard's and a tenth of Expert's, the simple strategy in none.
// By wave 30 the sensible player deals six times what Normal's waves need, and only health that
// keeps growing between the fifth waves catches up with it; fewer hit points and faster enemies
// make the early waves bite as well. Income hardly moves the sensible player, but a person who
// builds as they go feels Expert's.
std::array<BalanceLevel, kDifficultyCount> makeLevels() {
  return {{
      BalanceLevel{"Normal", {}, "Difficulty: Normal"},
      BalanceLevel{"Hard",
                   changedFromNormal({whole("HitPoints", 20), fraction("EnemyHealth", 215),
                                      fraction("HealthRiseOther", 20), fraction("EnemySpeed", 2)}),
                   "Difficulty: Hard"},
      BalanceLevel{"Expert",
                   changedFromNormal({whole("HitPoints", 15), whole("GoldIncome", 150),
                                      fraction("EnemyHealth", 230), fraction("HealthRiseOther", 20),
                                      fraction("EnemySpeed", 2.1f)}),
                   "Difficulty: Expert"},
  }};
}

const std::array<BalanceLevel, kDifficultyCount>& levels() {
  // Built once: named values, no state of a match.
  static const std::array<BalanceLevel, kDifficultyCount> made = makeLevels();
  return made;
}

bool sameNameIgnoringCase(const std::string_view a, const std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const char x, const char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

} // namespace

const BalanceLevel& difficultyLevel(const Difficulty difficulty) {
  return levels()[static_cast<std::size_t>(difficulty)];
}

std::vector<BalanceLevel> knownBalanceLevels() {
  return {levels().begin(), levels().end()};
}

std::optional<Difficulty> difficultyNamed(const std::string_view name) {
  for (std::size_t i = 0; i < kDifficultyCount; ++i) {
    if (sameNameIgnoringCase(levels()[i].name, name)) {
      return static_cast<Difficulty>(i);
    }
  }
  return std::nullopt;
}

std::optional<Difficulty> difficultyOf(const LeverValues& changed) {
  for (std::size_t i = 0; i < kDifficultyCount; ++i) {
    if (sameLevers(levels()[i].changed, changed)) {
      return static_cast<Difficulty>(i);
    }
  }
  return std::nullopt;
}

std::int32_t bonusGems(const Difficulty difficulty, const std::int32_t gems) {
  switch (difficulty) {
  case Difficulty::Hard:
    return gems / 2;
  case Difficulty::Expert:
    return gems;
  default:
    return 0;
  }
}

Difficulty difficultyChosen(const std::int32_t stored) {
  return stored == 1 || stored == 2 ? static_cast<Difficulty>(stored) : Difficulty::Normal;
}

} // namespace mw
