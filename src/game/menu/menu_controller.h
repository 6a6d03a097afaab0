#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game/menu/progress_keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mw {

// The main menu: shows the stored progress, runs the shop (gem packs and one-time upgrade
// packs), the privacy panel and the outside links. Every change goes straight to the store;
// a match reads the bonuses when it starts. Members keep the names the scene and scripts use.
class MenuController final : public ComponentOf<MenuController> {
public:
  static constexpr std::string_view kTypeName = "MenuController";

  void reflect(Reflection& r) override;
  void start() override;

  void LoadGame();
  // 1 opens the shop, 2 closes it.
  void OpenShop(std::int32_t num);
  // Gem packs 1 to 4.
  void AddGems(std::int32_t num);
  // Upgrade packs 1 to 4, each sold once.
  void BuyPack(std::int32_t num);
  // The gems upgrade pack `num` (1 to 4) costs, if there is such a pack.
  static std::optional<std::int32_t> upgradePackPrice(std::int32_t num);
  void openSettings();
  // 1 contact mail, 2 privacy policy, 3 terms, 4 accept the privacy policy.
  void openUrl(std::int32_t num);
  // 1 the social-media page.
  void OpenMedia(std::int32_t num);
  void PlaySound();

  // What a gem-pack button does: buys product "gems_<num>" and, once granted, adds the pack's
  // gems. A grant that arrives after the menu is gone still reaches the store.
  void RequestGemPack(std::int32_t num);

  ObjectRef shopMenu;
  ObjectRef privacyPop;
  ComponentRef<Label> gemsCountShop;
  ComponentRef<Label> gemsCountMenu;
  ComponentRef<Label> Score;
  ComponentRef<Label> ExtraScore;
  // BuyDmg1 .. BuyDmg4: the price, or "Sold", of upgrade pack n.
  std::array<ComponentRef<Label>, progress::kUpgradePackCount> BuyDmg{};

private:
  ComponentRef<AudioSource> audioData;
};

} // namespace mw
