/*
 * Turns button presses in the main menu into changes of the store, the scene and the outside
 * links. start() fills the labels from the store; after that, shop actions change the store first
 * and then redraw their label from what it holds. Buttons pass a selector counted from 1, which is
 * checked before it picks a table row. Gem packs take a longer way: RequestGemPack asks the
 * purchase service, and the gems are added only in its callback. Gems are then spent in BuyPack,
 * which writes the bonuses.
 */
#include "game/menu/menu_controller.h"

#include "build_settings.h"
#include "engine/int32_math.h"
#include "engine/link_opener.h"
#include "engine/persistent_store.h"
#include "engine/purchase_service.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/records/shop_records.h"

#include <array>
#include <optional>
#include <string>

namespace mw {

namespace {

constexpr int kMatchScene = 1;
constexpr std::string_view kSold = "Sold";

// openUrl() hands this constant to the link opener as it stands, so a bare address without the
// scheme stops the build here.
static_assert(settings::kContactMail.starts_with("mailto:"),
              "the contact link is a mail link to the developer");

// Entry i names the field for BuyDmg[i], so the order must follow the array.
constexpr std::array<std::string_view, progress::kUpgradePackCount> kBuyDmgNames = {
    "BuyDmg1", "BuyDmg2", "BuyDmg3", "BuyDmg4"};

// Gems added by gem packs 1 to 4.
constexpr std::array<std::int32_t, 4> kGemPackGems = {100, 250, 1400, 4000};

// What one upgrade pack costs and what it adds to the stored bonuses. The same row supplies the
// price on the label, the price charged and the amounts added.
struct UpgradePack {
  std::int32_t price;
  float attack;
  std::int32_t sell;
  // The two big packs also add hit points and starting gold; the small ones leave those keys
  // unwritten.
  bool addsStartBonus;
  std::int32_t hitPoints;
  std::int32_t gold;
};

constexpr std::array<UpgradePack, progress::kUpgradePackCount> kUpgradePacks = {{
    {100, 10.0f, 5, false, 0, 0},
    {200, 20.0f, 10, false, 0, 0},
    {1000, 30.0f, 20, true, 10, 170},
    {3500, 40.0f, 30, true, 20, 350},
}};

// The table row of button selector 1..count; nothing for any other selector.
std::optional<std::size_t> packIndex(const std::int32_t num, const std::size_t count) {
  // Without the first test, 0 would pass the second and turn into a huge index after the
  // subtraction. With a count of 4, selector 4 gives row 3, while 0 and 5 give nothing.
  if (num < 1 || static_cast<std::size_t>(num) > count) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(num - 1);
}

std::string packDebugLine(const std::int32_t num) {
  return "Пак " + std::to_string(num);
}

// The sum goes through wrapAdd because overflow of a plain signed addition is undefined in C++.
// The read and the write are two steps, so callers that share the store hold a StoreTransaction
// around this.
void addToInt(PersistentStore& store, const std::string_view key, const std::int32_t amount) {
  store.setInt(key, wrapAdd(store.getInt(key), amount));
}

void addToFloat(PersistentStore& store, const std::string_view key, const float amount) {
  store.setFloat(key, store.getFloat(key) + amount);
}

} // namespace

void MenuController::reflect(Reflection& r) {
  r.field("shopMenu", shopMenu, kPublic);
  r.field("privacyPop", privacyPop, kPublic);
  r.field("gemsCountShop", gemsCountShop, kPublic);
  r.field("gemsCountMenu", gemsCountMenu, kPublic);
  r.field("Score", Score, kPublic);
  r.field("ExtraScore", ExtraScore, kPublic);
  for (std::size_t i = 0; i < BuyDmg.size(); ++i) {
    r.field(kBuyDmgNames[i], BuyDmg[i], kPublic);
  }
  r.field("audioData", audioData, kPrivate);

  r.operation(
      "LoadGame", [this] { LoadGame(); }, kPublic);
  r.operationInt(
      "OpenShop", [this](const std::int32_t v) { OpenShop(v); }, kPublic);
  r.operationInt(
      "AddGems", [this](const std::int32_t v) { AddGems(v); }, kPublic);
  r.operationInt(
      "BuyPack", [this](const std::int32_t v) { BuyPack(v); }, kPublic);
  r.operation(
      "openSettings", [this] { openSettings(); }, kPublic);
  r.operationInt(
      "openUrl", [this](const std::int32_t v) { openUrl(v); }, kPublic);
  r.operationInt(
      "OpenMedia", [this](const std::int32_t v) { OpenMedia(v); }, kPublic);
  r.operation(
      "PlaySound", [this] { PlaySound(); }, kPublic);
  r.operationInt(
      "RequestGemPack", [this](const std::int32_t v) { RequestGemPack(v); }, kPublic);
}

void MenuController::start() {
  audioData = gameObject().getComponent<AudioSource>();
  PersistentStore& store = world().store();

  // The steps from here on form a chain: the first setText or activate that returns false ends the
  // method, and the labels after it keep the text they had.
  const std::string gems = std::to_string(store.getInt(progress::kGems));
  if (!setText(gemsCountMenu, gems) || !setText(gemsCountShop, gems)) {
    return;
  }
  if (!setText(Score, std::to_string(store.getInt(progress::kMaxScore))) ||
      !setText(ExtraScore, std::to_string(store.getInt(progress::kExtraScore)))) {
    return;
  }
  // The flag is tested first, so once the policy is accepted activate() is not called at all and
  // the rest of the chain still runs.
  if (store.getInt(progress::kPrivacyAccepted) == 0 && !activate(privacyPop)) {
    return;
  }
  for (std::size_t i = 0; i < kUpgradePacks.size(); ++i) {
    const bool bought = store.getInt(progress::kUpgradePackBought[i]) != 0;
    // The price is read from the row BuyPack charges from, so the label and the charge agree.
    if (!setText(BuyDmg[i], bought ? std::string(kSold) : std::to_string(kUpgradePacks[i].price))) {
      return;
    }
  }
}

void MenuController::PlaySound() {
  // The source is looked up once, in start(); on an object without one the buttons still work,
  // only silently.
  if (AudioSource* const source = audioData.get()) {
    source->play();
  }
}

void MenuController::LoadGame() {
  PlaySound();
  world().requestSceneLoad(kMatchScene);
}

void MenuController::OpenShop(const std::int32_t num) {
  PlaySound();
  // Each branch redraws the label about to be seen. AddGems and BuyPack update only the shop's
  // label, so closing the shop has to bring the menu's up to date. Other selectors just click.
  if (num == 1) {
    if (!activate(shopMenu)) {
      return;
    }
    setText(gemsCountShop, std::to_string(world().store().getInt(progress::kGems)));
  } else if (num == 2) {
    if (!deactivate(shopMenu)) {
      return;
    }
    setText(gemsCountMenu, std::to_string(world().store().getInt(progress::kGems)));
  }
}

void MenuController::AddGems(const std::int32_t num) {
  PlaySound();
  const std::optional<std::size_t> index = packIndex(num, kGemPackGems.size());
  if (!index) {
    return;
  }
  world().log().write(packDebugLine(num));
  PersistentStore& store = world().store();
  // Another game on the same store may credit gems too: the read and the write are one step.
  const StoreTransaction grant(store);
  addToInt(store, progress::kGems, kGemPackGems[*index]);
  // Reads the balance back instead of computing it here, so the label also includes gems credited
  // from elsewhere.
  setText(gemsCountShop, std::to_string(store.getInt(progress::kGems)));
}

// Static and independent of the store, so a price can be asked for without a menu: 3 gives 1000, 5
// gives nothing.
std::optional<std::int32_t> MenuController::upgradePackPrice(const std::int32_t num) {
  const std::optional<std::size_t> index = packIndex(num, kUpgradePacks.size());
  return index ? std::optional<std::int32_t>(kUpgradePacks[*index].price) : std::nullopt;
}

// Checks, charges, marks and rewards, in that order. With 1200 gems and its labels in place, pack
// 3 leaves 200 gems, sets its flag and adds 30 attack, 20 sell, 10 hit points and 170 gold.
// Pressing it again stops at the flag.
void MenuController::BuyPack(const std::int32_t num) {
  PlaySound();
  const std::optional<std::size_t> index = packIndex(num, kUpgradePacks.size());
  if (!index) {
    return;
  }
  const UpgradePack& pack = kUpgradePacks[*index];
  const std::string_view flag = progress::kUpgradePackBought[*index];
  PersistentStore& store = world().store();
  // The checks, the price, the flag and the bonuses are one purchase: a crash keeps all or
  // none of them, and another game on the same store cannot spend the same gems in between.
  const StoreTransaction purchase(store);
  // A balance equal to the price is enough. This test also keeps the subtraction below from taking
  // the balance under 0.
  if (store.getInt(progress::kGems) < pack.price || store.getInt(flag) != 0) {
    return;
  }
  world().log().write(packDebugLine(num));
  addToInt(store, progress::kGems, -pack.price);
  if (!setText(gemsCountShop, std::to_string(store.getInt(progress::kGems)))) {
    return;
  }
  store.setInt(flag, 1);
  recordUpgradeBought(world());
  if (!setText(BuyDmg[*index], std::string(kSold))) {
    return;
  }
  addToFloat(store, progress::kBonusAttack, pack.attack);
  addToInt(store, progress::kBonusSell, pack.sell);
  if (pack.addsStartBonus) {
    addToInt(store, progress::kBonusHp, pack.hitPoints);
    addToInt(store, progress::kBonusGold, pack.gold);
  }
}

// Shows the same privacy panel that start() raises and openUrl(4) hides.
void MenuController::openSettings() {
  PlaySound();
  activate(privacyPop);
}

void MenuController::openUrl(const std::int32_t num) {
  // The order is the contract: selector n opens entry n - 1.
  static constexpr std::array<std::string_view, 3> kLinks = {
      settings::kContactMail, settings::kPrivacyPolicyUrl, settings::kTermsUrl};
  // The click is played inside the branches, so a selector outside 1 to 4 does nothing and makes
  // no sound.
  if (num >= 1 && num <= 3) {
    PlaySound();
    world().links().open(std::string(kLinks[static_cast<std::size_t>(num - 1)]));
  } else if (num == 4) {
    PlaySound();
    world().store().setInt(progress::kPrivacyAccepted, 1);
    deactivate(privacyPop);
  }
}

void MenuController::OpenMedia(const std::int32_t num) {
  if (num == 1) {
    world().links().open(std::string(settings::kSocialPageUrl));
  }
}

// Adds nothing itself: the gems come only from the callback, and only if it reports a grant. The
// selector is checked first, so no product name is made up for a pack that is not in the table.
void MenuController::RequestGemPack(const std::int32_t num) {
  const std::optional<std::size_t> index = packIndex(num, kGemPackGems.size());
  if (!index) {
    return;
  }
  World& game = world();
  // The callback may run after this component is gone, so it captures a reference it can test
  // instead of a bare this, plus the amount by value. The world is captured by reference and must
  // outlive the purchase.
  const ComponentRef<MenuController> self(this);
  const std::int32_t gems = kGemPackGems[*index];
  game.purchases().purchase("gems_" + std::to_string(num),
                            [&game, self, num, gems](const bool granted) {
                              if (!granted) {
                                return;
                              }
                              // One branch or the other runs, so a grant is credited once. AddGems
                              // also clicks and redraws the shop label; the other branch has no
                              // label left to draw and changes the store alone.
                              if (MenuController* const menu = self.get()) {
                                menu->AddGems(num);
                              } else {
                                // Paid for is paid for: the balance shows it at the next menu.
                                const StoreTransaction grant(game.store());
                                addToInt(game.store(), progress::kGems, gems);
                              }
                            });
}

} // namespace mw
