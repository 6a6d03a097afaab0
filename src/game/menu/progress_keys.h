#pragma once

#include <array>
#include <string_view>

// Everything the game keeps between runs, by store key. A key never written reads as 0, so a
// fresh installation starts with no gems, no best scores, no bonuses and nothing bought.
namespace mw::progress {

// Integer: the gem balance, never made negative by the game.
inline constexpr std::string_view kGems = "Gems";
// Integers: the best score and best extra score of any finished match.
inline constexpr std::string_view kMaxScore = "MaxScore";
inline constexpr std::string_view kExtraScore = "ExtraScore";
// Float, the only one: the permanent attack bonus in percent.
inline constexpr std::string_view kBonusAttack = "BonusAttack";
// Integers: the permanent sale bonus in percent, extra hit points and extra starting gold.
inline constexpr std::string_view kBonusSell = "BonusSell";
inline constexpr std::string_view kBonusHp = "BonusHP";
inline constexpr std::string_view kBonusGold = "BonusGold";
// Integer flag: 1 once the privacy policy was accepted.
inline constexpr std::string_view kPrivacyAccepted = "privacy";

inline constexpr std::size_t kUpgradePackCount = 4;
// Integer flags: entry i is 1 once upgrade pack i + 1 was bought.
inline constexpr std::array<std::string_view, kUpgradePackCount> kUpgradePackBought = {
    "buy1", "buy2", "buy3", "buy4"};

} // namespace mw::progress
