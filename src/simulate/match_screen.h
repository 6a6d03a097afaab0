#pragma once

#include <cstdint>
#include <string_view>

namespace mw {

class PlayerView;

// What a player finds on the match's screen, by the names of its objects, and what the
// buttons' captions tell about prices.
namespace screen {

inline constexpr std::string_view kGold = "Gold";
inline constexpr std::string_view kMana = "Mana";
inline constexpr std::string_view kEnergy = "Energy";
inline constexpr std::string_view kRound = "Round";
inline constexpr std::string_view kBonusCount = "Bonus Count";

inline constexpr std::string_view kBuildTower = "Build Tower";
inline constexpr std::string_view kBuildBigTower = "Build Big Tower";
inline constexpr std::string_view kBuildGenerator = "Build Generator";
inline constexpr std::string_view kSellEnergy = "Sell Energy";
inline constexpr std::string_view kCancelBuild = "Cancel Build";
inline constexpr std::string_view kBonus = "Bonus Button";
inline constexpr std::string_view kAttackBonus = "Bonus Choice 2";
inline constexpr std::string_view kMerge = "Merge Button";
inline constexpr std::string_view kCloseTowerMenu = "Close Button";
inline constexpr std::string_view kPause = "Pause Button";
inline constexpr std::string_view kLeaveToMenu = "Menu Button";
inline constexpr std::string_view kGameOver = "Game Over Panel";

// Normal's prices; a build button's caption says the price of the match at hand.
inline constexpr std::int32_t kTowerPrice = 170;
inline constexpr std::int32_t kBigTowerPrice = 1550;
inline constexpr std::int32_t kGeneratorPrice = 100;
inline constexpr std::int32_t kEnergyCoinsPerSale = 5;
inline constexpr std::int32_t kExtraWave = 31;

// The wave the round label names: 0 in training, kExtraWave for the extra wave.
std::int32_t wave(PlayerView& view);
// The number a label shows, 0 when it shows none.
std::int32_t amount(PlayerView& view, std::string_view label);
// The price a build button's caption asks ("Tower\n170 gold": 170); `otherwise` while it shows
// none.
std::int32_t price(PlayerView& view, std::string_view button, std::int32_t otherwise);

} // namespace screen
} // namespace mw
