/*
 * Works out the shop's achievements from the upgrade flags in the store, keeps them and hands the
 * new ones to the banner. The sold pack's flag must be set before the call, as the count sees only
 * what the store holds.
 */
#include "game/records/shop_records.h"

#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/feedback/achievement_banner.h"
#include "game/menu/progress_keys.h"
#include "game_api/replay_shelf.h"

#include <algorithm>

namespace mw {

void recordUpgradeBought(World& world) {
  PersistentStore& store = world.store();
  const auto bought =
      std::count_if(progress::kUpgradePackBought.begin(), progress::kUpgradePackBought.end(),
                    [&store](const std::string_view flag) { return store.getInt(flag) != 0; });
  std::uint32_t earned = bought > 0 ? bitOf(Achievement::FirstUpgrade) : 0;
  if (static_cast<std::size_t>(bought) == progress::kUpgradePackBought.size()) {
    earned |= bitOf(Achievement::AllUpgrades);
  }
  const std::uint32_t kept = keepAchievements(store, earned, replayShelf(world).today(), 0);
  const ObjectRef found = world.findWithTag(AchievementBanner::kTag);
  // A scene without a banner keeps the achievements all the same; the loop below then ends before
  // its first pass.
  AchievementBanner* const banner = found ? found->getComponent<AchievementBanner>() : nullptr;
  for (std::size_t i = 0; banner != nullptr && i < kAchievementCount; ++i) {
    if ((kept & bitOf(achievementAt(i))) != 0) {
      banner->announce(achievementAt(i));
    }
  }
}

} // namespace mw
