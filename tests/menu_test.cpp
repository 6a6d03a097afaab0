/*
 * Exercises the menu controller, first against a small hand-wired scene and later in the menu
 * scene the game itself builds, then the desktop link opener and the settings panel's progress
 * reset. In most controller tests MenuFixture is filled with stored values, opened, and driven by
 * calling the operations the buttons are bound to. The outcome is then read from four places: the
 * ordered writes of the recording store, the label texts, the log, and the number of clicks since
 * opening. Stored values have to be set before open(), because the labels are filled as the scene
 * starts. The link tests launch a real child process, a small shell script, and talk to it through
 * files in a temporary directory.
 */
#include "build_settings.h"
#include "drivers/headless/silent_audio_output.h"
#include "drivers/sdl/desktop_link_opener.h"
#include "engine/number_format.h"
#include "fixture.h"
#include "game/game_scenes.h"
#include "game/menu/menu_controller.h"
#include "game/menu/progress_keys.h"
#include "game/menu/settings_panel.h"
#include "game/records/record_keys.h"
#include "match_fixture.h"
#include "recording_store.h"
#include "render/canvas_layout.h"
#include "services/ads/dummy_ad_service.h"
#include "services/links/dummy_link_opener.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace mw {
namespace {

using test::RecordingStore;

// The debug line of pack `num`: "Пак N", spelled as UTF-8 bytes so that the expectation does
// not depend on this file's encoding.
std::string packLine(const std::int32_t num) {
  // The space after the last letter also ends its hex escape, which would otherwise swallow any
  // hex digit written directly behind it.
  return "\xd0\x9f\xd0\xb0\xd0\xba " + std::to_string(num);
}

// Makes a refused link readable in a failure message, so that its control characters do not reach
// the terminal running the tests.
std::string printableForTest(const std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Plain char may be signed, so the byte goes through unsigned char first; 0xd0 is then spelled
    // with 208 and not with a negative number.
    const auto byte = static_cast<unsigned char>(c);
    out += byte >= 0x20 && byte < 0x7f ? std::string(1, c) : "\\x" + std::to_string(byte);
  }
  return out;
}

// Answers purchases at once (granted or refused), or holds them until the test answers, as a
// confirmation dialog would.
class ScriptedPurchases final : public PurchaseService {
public:
  void purchase(const std::string& productId, std::function<void(bool)> onResult) override {
    // The request is noted before any answer, so refused and still unanswered purchases appear in
    // the list too.
    requested.push_back(productId);
    if (answerAtOnce) {
      onResult(*answerAtOnce);
    } else {
      held.push_back(std::move(onResult));
    }
  }
  void answerHeld(const bool granted) {
    // The held callbacks are moved out before the first one runs. Each is thus answered once, and
    // a callback that asks for another purchase adds to the emptied list instead of growing the
    // one being walked.
    std::vector<std::function<void(bool)>> answering;
    answering.swap(held);
    for (const auto& onResult : answering) {
      onResult(granted);
    }
  }

  // True grants and false refuses within purchase() itself; an empty value keeps the callback in
  // held until answerHeld() is called.
  std::optional<bool> answerAtOnce = true;
  std::vector<std::string> requested;
  std::vector<std::function<void(bool)>> held;
};

// A menu object with its click sound and every reference wired to an object of its own;
// scene 1 is empty. Both panels start hidden unless told otherwise.
class MenuFixture {
public:
  // The scene function captures this but runs only when scene 0 is loaded, by which time all
  // members exist.
  explicit MenuFixture(const bool privacyShownByScene = false)
      : scenes_({[this, privacyShownByScene](World& w) { build(w, privacyShownByScene); },
                 [](World&) {}}) {
    world.setSceneCatalog(scenes_);
  }

  // Loads the menu scene and runs its first frame, as a player arriving at the menu.
  void open() {
    // Loading builds a new menu object, and the first frame lets the controller fill its labels.
    // Everything recorded up to then is dropped, so the checks in a test see only what its own
    // calls caused. Calling open() again acts as a second visit with the same store.
    world.loadSceneNow(0);
    world.runFrame(1.0f / 60.0f);
    store.writes.clear();
    world.log().drain();
    links.drainOpened();
    purchases.requested.clear();
    // Start-up plays become the baseline for clicks(). It has to be taken after the load, since
    // each visit gets a new AudioSource with its own count.
    playsAtOpen_ = plays();
  }

  // Looked up on each call because a reload replaces the controller; a reference kept across
  // open() would point at the previous visit's menu.
  MenuController& menu() { return *menuObject->getComponent<MenuController>(); }
  // Takes the name of a controller field, not of a scene object. An unknown name makes at() throw,
  // so a misspelt field fails the test instead of reading as empty text.
  std::string text(const std::string& field) {
    return parts.at(field)->getComponent<Label>()->text;
  }
  bool shown(const std::string& field) { return parts.at(field)->activeSelf(); }
  // Clicks since the menu opened.
  std::int32_t clicks() { return plays() - playsAtOpen_; }

  RecordingStore store;
  DummyAdService ads;
  DummyLinkOpener links;
  SilentAudioOutput audio;
  ScriptedPurchases purchases;
  // Declared after the five services it is given, because members are built in declaration order
  // and destroyed in reverse: the services exist before the world and outlast it.
  World world{PlatformServices{store, ads, links, audio, purchases}};
  ObjectRef menuObject;
  // The object wired to each reference of the controller, keyed by field name and replaced on
  // every load.
  std::map<std::string, ObjectRef, std::less<>> parts;

private:
  // Runs on every load of scene 0 and refreshes menuObject and parts, so the helpers above always
  // look at the current visit. The privacy panel's state is set here, before the controller's
  // first frame, which lets a test tell the scene's choice from the controller's.
  void build(World& w, const bool privacyShownByScene) {
    menuObject = w.create("Menu");
    auto& controller = menuObject->addComponent<MenuController>();
    menuObject->addComponent<AudioSource>();
    parts = test::wireEveryReference(w, controller);
    parts.at("privacyPop")->setActive(privacyShownByScene);
  }
  std::int32_t plays() { return menuObject->getComponent<AudioSource>()->plays; }

  test::FunctionScenes scenes_;
  std::int32_t playsAtOpen_ = 0;
};

// In pack order: index i holds the label of pack i + 1.
constexpr std::array<const char*, 4> kPriceLabels = {"BuyDmg1", "BuyDmg2", "BuyDmg3", "BuyDmg4"};

TEST(MenuStartUp, AFreshStoreShowsZerosThePricesAndThePrivacyPanelAndWritesNothing) {
  MenuFixture f;
  // Loads the scene by hand instead of through open(), which would clear the very writes and plays
  // this test has to find absent.
  f.world.loadSceneNow(0);
  f.world.runFrame(1.0f / 60.0f);

  for (const char* label : {"gemsCountMenu", "gemsCountShop", "Score", "ExtraScore"}) {
    EXPECT_EQ(f.text(label), "0") << label;
  }
  const std::vector<std::string> prices = {"100", "200", "1000", "3500"};
  for (std::size_t i = 0; i < prices.size(); ++i) {
    EXPECT_EQ(f.text(kPriceLabels[i]), prices[i]) << kPriceLabels[i];
  }
  EXPECT_TRUE(f.shown("privacyPop"));
  EXPECT_FALSE(f.shown("shopMenu"));
  EXPECT_TRUE(f.store.writes.empty());
  EXPECT_EQ(f.menuObject->getComponent<AudioSource>()->plays, 0) << "start-up makes no sound";
}

TEST(MenuStartUp, AUsedStoreShowsTheBalanceBestScoresAndSoldPacks) {
  MenuFixture f;
  // Packs 1 and 3 have no flag at all, which has to read as not bought, so their prices stay next
  // to the sold ones.
  f.store.ints = {{"Gems", 1234}, {"MaxScore", 480}, {"ExtraScore", 12},
                  {"privacy", 1}, {"buy2", 1},       {"buy4", 5}};
  f.open();

  EXPECT_EQ(f.text("gemsCountMenu"), "1234");
  EXPECT_EQ(f.text("gemsCountShop"), "1234");
  EXPECT_EQ(f.text("Score"), "480");
  EXPECT_EQ(f.text("ExtraScore"), "12");
  EXPECT_EQ(f.text("BuyDmg1"), "100");
  EXPECT_EQ(f.text("BuyDmg2"), "Sold");
  EXPECT_EQ(f.text("BuyDmg3"), "1000");
  EXPECT_EQ(f.text("BuyDmg4"), "Sold") << "any non-zero flag counts as bought";
  EXPECT_FALSE(f.shown("privacyPop"));
}

TEST(MenuStartUp, OnlyAnUnacceptedPolicyOpensThePrivacyPanelOtherwiseTheSceneDecides) {
  struct Case {
    std::int32_t privacy;
    bool shownByScene;
    bool shown;
  };
  // A stored 0 opens the panel whatever the scene chose. Any other value, even -3, leaves the
  // scene's choice alone: the controller does not hide a panel that the scene shows.
  for (const Case c : {Case{0, false, true}, Case{0, true, true}, Case{1, false, false},
                       Case{1, true, true}, Case{-3, false, false}}) {
    MenuFixture f(c.shownByScene);
    f.store.ints["privacy"] = c.privacy;
    f.open();
    EXPECT_EQ(f.shown("privacyPop"), c.shown)
        << "privacy " << c.privacy << ", shown by scene " << c.shownByScene;
  }
}

TEST(MenuStartUp, EveryVisitRereadsTheStore) {
  MenuFixture f;
  f.open();
  // Replaces the whole map, so "privacy" and the other flags are absent again; only the three
  // values given here can explain the labels after the second visit.
  f.store.ints = {{"Gems", 70}, {"MaxScore", 96}, {"buy1", 1}};
  f.open();
  EXPECT_EQ(f.text("gemsCountMenu"), "70");
  EXPECT_EQ(f.text("Score"), "96");
  EXPECT_EQ(f.text("BuyDmg1"), "Sold");
}

TEST(MenuGemPacks, EachPackClicksLogsItsLineAndAddsItsGemsShownOnlyInTheShop) {
  // Gems per pack, indexed by num - 1. With 50 gems stored, pack 3 has to leave 50 + 1400 = 1450.
  const std::vector<std::int32_t> gems = {100, 250, 1400, 4000};
  for (std::int32_t num = 1; num <= 4; ++num) {
    MenuFixture f;
    // A balance other than zero shows that the pack is added to the stored gems and does not
    // replace them.
    f.store.ints["Gems"] = 50;
    f.open();
    f.menu().AddGems(num);

    const std::int32_t expected = 50 + gems[static_cast<std::size_t>(num - 1)];
    // One step, so that another game on the same store cannot credit gems in between.
    EXPECT_EQ(f.store.writes,
              (std::vector<std::string>{"(begin)", "Gems=" + std::to_string(expected), "(commit)"}))
        << num;
    EXPECT_EQ(f.text("gemsCountShop"), std::to_string(expected)) << num;
    EXPECT_EQ(f.text("gemsCountMenu"), "50") << "the menu label waits for the shop to close";
    EXPECT_EQ(f.world.log().drain(), std::vector<std::string>{packLine(num)});
    EXPECT_EQ(f.clicks(), 1) << num;
  }
}

TEST(MenuGemPacks, AnyOtherSelectorOnlyClicks) {
  // 0 and 5 lie just outside the valid range 1 to 4. Such a selector does not even open a
  // transaction, unlike a refused BuyPack, which leaves an empty one in the writes.
  for (const std::int32_t num : {0, 5, -1, 100}) {
    MenuFixture f;
    f.store.ints["Gems"] = 50;
    f.open();
    f.menu().AddGems(num);
    EXPECT_TRUE(f.store.writes.empty()) << num;
    EXPECT_TRUE(f.world.log().drain().empty()) << num;
    EXPECT_EQ(f.text("gemsCountShop"), "50") << num;
    EXPECT_EQ(f.clicks(), 1) << num;
  }
}

TEST(MenuGemPacks, TheMenuBalanceCatchesUpWhenTheShopCloses) {
  MenuFixture f;
  f.store.ints["Gems"] = 10;
  f.open();
  f.menu().OpenShop(1);
  // Pack 2 adds 250, so 10 becomes 260 in the shop at once, while the menu label keeps 10 until
  // OpenShop(2) closes the shop and rereads the balance.
  f.menu().AddGems(2);
  EXPECT_EQ(f.text("gemsCountShop"), "260");
  EXPECT_EQ(f.text("gemsCountMenu"), "10");
  f.menu().OpenShop(2);
  EXPECT_EQ(f.text("gemsCountMenu"), "260");
}

// One sale as the tests expect it. The write strings hold final values, not increments, so they
// depend on storeEarlierBonuses() and have to change together with it.
struct PackRow {
  std::int32_t num;
  std::int32_t price;
  // The writes of a sale, in order, starting from Gems = price and the bonuses below: one
  // transaction, so that a crash never keeps the price without the pack.
  std::vector<std::string> writes;
};

// The writes of the progress keys, without the player's records and achievements (their keys
// begin "Records." and "Achievement."), which join the same transaction.
std::vector<std::string> progressWrites(const std::vector<std::string>& writes) {
  std::vector<std::string> progress;
  // Keeps the order of the remaining writes, including "(begin)" and "(commit)", so a caller can
  // still check that the sale is a single transaction.
  std::copy_if(writes.begin(), writes.end(), std::back_inserter(progress),
               [](const std::string& write) {
                 return !write.starts_with("Records.") && !write.starts_with("Achievement.");
               });
  return progress;
}

// Bonuses already stored, so a sale has to add to them rather than overwrite them.
void storeEarlierBonuses(RecordingStore& store) {
  // The half survives the additions exactly in binary floating point, so 2.5 plus 10 is written as
  // 12.5 with no rounding tail.
  store.floats["BonusAttack"] = 2.5f;
  store.ints["BonusSell"] = 3;
  store.ints["BonusHP"] = 1;
  store.ints["BonusGold"] = 7;
}

// Each bonus is the earlier value plus the pack's own. Pack 3 adds 30 attack, 20 sell, 10 HP and
// 170 gold, giving 32.5, 23, 11 and 177. Packs 1 and 2 leave HP and gold alone, so those keys must
// not be written at all.
const std::vector<PackRow> kPackRows = {
    {1, 100, {"(begin)", "Gems=0", "buy1=1", "BonusAttack=12.5", "BonusSell=8", "(commit)"}},
    {2, 200, {"(begin)", "Gems=0", "buy2=1", "BonusAttack=22.5", "BonusSell=13", "(commit)"}},
    {3,
     1000,
     {"(begin)", "Gems=0", "buy3=1", "BonusAttack=32.5", "BonusSell=23", "BonusHP=11",
      "BonusGold=177", "(commit)"}},
    {4,
     3500,
     {"(begin)", "Gems=0", "buy4=1", "BonusAttack=42.5", "BonusSell=33", "BonusHP=21",
      "BonusGold=357", "(commit)"}},
};

TEST(MenuUpgradePacks, WithExactlyThePriceAPackSellsAndAddsItsBonuses) {
  for (const PackRow& row : kPackRows) {
    MenuFixture f;
    storeEarlierBonuses(f.store);
    // Exactly the price is the lowest balance that still buys, and it has to end at 0; the next
    // test covers one gem less.
    f.store.ints["Gems"] = row.price;
    f.open();
    f.menu().BuyPack(row.num);

    EXPECT_EQ(progressWrites(f.store.writes), row.writes) << "pack " << row.num;
    // The first upgrade's achievement is part of the purchase, before its commit.
    const auto earned =
        std::find(f.store.writes.begin(), f.store.writes.end(), "Achievement.FirstUpgrade=1");
    // The last write is the commit, so the achievement has to stand before it. If it was not
    // written at all, find() returns end(), which fails this comparison as well.
    EXPECT_LT(earned, f.store.writes.end() - 1) << row.num;
    EXPECT_EQ(f.text("gemsCountShop"), "0") << row.num;
    EXPECT_EQ(f.text("gemsCountMenu"), std::to_string(row.price)) << row.num;
    for (std::size_t i = 0; i < kPriceLabels.size(); ++i) {
      // Only the bought pack's label may change; the other three have to keep their prices.
      const bool sold = i + 1 == static_cast<std::size_t>(row.num);
      EXPECT_EQ(f.text(kPriceLabels[i]) == "Sold", sold) << kPriceLabels[i];
    }
    EXPECT_EQ(f.world.log().drain(), std::vector<std::string>{packLine(row.num)});
    EXPECT_EQ(f.clicks(), 1) << row.num;
  }
}

TEST(MenuUpgradePacks, OneGemShortOrAlreadyBoughtOnlyClicks) {
  for (const PackRow& row : kPackRows) {
    // The store key of the pack's bought flag, such as "buy3".
    const std::string flag = "buy" + std::to_string(row.num);
    struct Case {
      const char* what;
      std::int32_t gems;
      std::int32_t flag;
    };
    // The first case fails on money alone, for example 99 gems for pack 1. The other two hold ten
    // times the price, so only the flag can be what stops the sale.
    for (const Case c :
         {Case{"one gem short", row.price - 1, 0}, Case{"already bought", row.price * 10, 1},
          Case{"any non-zero flag", row.price * 10, 2}}) {
      MenuFixture f;
      f.store.ints["Gems"] = c.gems;
      f.store.ints[flag] = c.flag;
      f.open();
      // Taken before the call because the expected text differs by case: the price when gems are
      // short, "Sold" when the flag is set.
      const std::string before = f.text(kPriceLabels[static_cast<std::size_t>(row.num - 1)]);
      f.menu().BuyPack(row.num);

      // The checks are read inside the purchase's transaction, which then writes nothing.
      EXPECT_EQ(f.store.writes, (std::vector<std::string>{"(begin)", "(commit)"}))
          << c.what << ", pack " << row.num;
      EXPECT_TRUE(f.world.log().drain().empty()) << c.what << ", pack " << row.num;
      EXPECT_EQ(f.text("gemsCountShop"), std::to_string(c.gems)) << c.what;
      EXPECT_EQ(f.text(kPriceLabels[static_cast<std::size_t>(row.num - 1)]), before) << c.what;
      EXPECT_EQ(f.clicks(), 1) << c.what << ", pack " << row.num;
    }
  }
}

TEST(MenuUpgradePacks, ThePackSellsOnceEvenWithGemsForTwo) {
  MenuFixture f;
  // After the first sale 150 gems remain, enough for pack 1 at 100 again, so the second call can
  // only be stopped by the bought flag. The bonuses confirm it: 10 attack and 5 sell, not 20 and
  // 10.
  f.store.ints["Gems"] = 250;
  f.open();
  f.menu().BuyPack(1);
  f.menu().BuyPack(1);
  EXPECT_EQ(f.store.ints["Gems"], 150);
  EXPECT_EQ(f.text("gemsCountShop"), "150");
  EXPECT_EQ(f.store.floats["BonusAttack"], 10.0f);
  EXPECT_EQ(f.store.ints["BonusSell"], 5);
  EXPECT_EQ(f.clicks(), 2);
}

TEST(MenuUpgradePacks, AllFourPacksAddUpToTheFullBonusesAndNothingIsLeft) {
  MenuFixture f;
  // The four prices add up to 4800, so the last pack sells only if each earlier one took exactly
  // its price.
  f.store.ints["Gems"] = 100 + 200 + 1000 + 3500;
  f.open();
  for (std::int32_t num = 1; num <= 4; ++num) {
    f.menu().BuyPack(num);
  }
  EXPECT_EQ(f.store.ints["Gems"], 0);
  // The store starts without bonuses, so the totals are the packs' own shares: attack 10 + 20 + 30
  // + 40 = 100, sell 5 + 10 + 20 + 30 = 65, HP 10 + 20 = 30, gold 170 + 350 = 520.
  EXPECT_EQ(f.store.floats["BonusAttack"], 100.0f);
  EXPECT_EQ(f.store.ints["BonusSell"], 65);
  EXPECT_EQ(f.store.ints["BonusHP"], 30);
  EXPECT_EQ(f.store.ints["BonusGold"], 520);
  EXPECT_EQ(f.world.log().drain(),
            (std::vector<std::string>{packLine(1), packLine(2), packLine(3), packLine(4)}));
}

TEST(MenuUpgradePacks, AnyOtherSelectorOnlyClicks) {
  for (const std::int32_t num : {0, 5, 7, -1}) {
    MenuFixture f;
    // More than enough for every pack, so a missing sale cannot be put down to the balance.
    f.store.ints["Gems"] = 100000;
    f.open();
    f.menu().BuyPack(num);
    EXPECT_TRUE(f.store.writes.empty()) << num;
    EXPECT_TRUE(f.world.log().drain().empty()) << num;
    EXPECT_EQ(f.clicks(), 1) << num;
  }
}

TEST(MenuShop, OpeningShowsTheCurrentBalanceInTheShopAndClosingInTheMenu) {
  MenuFixture f;
  f.store.ints["Gems"] = 5;
  f.open();
  // Changed behind the menu's back, so a label showing 40 proves that opening reads the store
  // again and does not repeat the start-up value.
  f.store.ints["Gems"] = 40; // earned elsewhere since start-up
  f.menu().OpenShop(1);
  EXPECT_TRUE(f.shown("shopMenu"));
  EXPECT_EQ(f.text("gemsCountShop"), "40");
  EXPECT_EQ(f.text("gemsCountMenu"), "5");

  // A third value, different from 5 and 40, shows which label each call refreshes: closing updates
  // the menu's and leaves the shop's at 40.
  f.store.ints["Gems"] = 41;
  f.menu().OpenShop(2);
  EXPECT_FALSE(f.shown("shopMenu"));
  EXPECT_EQ(f.text("gemsCountMenu"), "41");
  EXPECT_EQ(f.text("gemsCountShop"), "40");
  EXPECT_EQ(f.clicks(), 2);
  EXPECT_TRUE(f.store.writes.empty());
}

TEST(MenuShop, AnyOtherSelectorOnlyClicks) {
  for (const std::int32_t num : {0, 3, -2}) {
    MenuFixture f;
    f.store.ints["Gems"] = 5;
    f.open();
    // Differs from the 5 read at start-up, so a label refreshed by mistake would show up as 40.
    f.store.ints["Gems"] = 40;
    f.menu().OpenShop(num);
    EXPECT_FALSE(f.shown("shopMenu")) << num;
    EXPECT_EQ(f.text("gemsCountShop"), "5") << num;
    EXPECT_EQ(f.text("gemsCountMenu"), "5") << num;
    EXPECT_EQ(f.clicks(), 1) << num;
  }
}

TEST(MenuLinks, EachLinkSelectorClicksAndOpensItsBuildTarget) {
  struct Case {
    std::int32_t num;
    std::string_view link;
  };
  // Selectors 1 to 3 open links; selector 4 of the same operation accepts the policy and has its
  // own test.
  for (const Case c : {Case{1, settings::kContactMail}, Case{2, settings::kPrivacyPolicyUrl},
                       Case{3, settings::kTermsUrl}}) {
    MenuFixture f;
    f.open();
    f.menu().openUrl(c.num);
    EXPECT_EQ(f.links.drainOpened(), std::vector<std::string>{std::string(c.link)}) << c.num;
    EXPECT_EQ(f.clicks(), 1) << c.num;
    EXPECT_TRUE(f.store.writes.empty()) << c.num;
    EXPECT_TRUE(f.shown("privacyPop")) << "reading the policy does not accept it";
  }
}

TEST(MenuLinks, TheSocialPageOpensWithoutAClick) {
  MenuFixture f;
  f.open();
  f.menu().OpenMedia(1);
  EXPECT_EQ(f.links.drainOpened(), std::vector<std::string>{std::string(settings::kSocialPageUrl)});
  EXPECT_EQ(f.clicks(), 0);
}

TEST(MenuLinks, UnknownLinkAndMediaSelectorsDoNothingAtAll) {
  MenuFixture f;
  f.open();
  // Selector 4 is left out on purpose, since it accepts the policy. Unlike the shop operations, an
  // unknown selector here stays silent, without even a click.
  for (const std::int32_t num : {0, 5, -1}) {
    f.menu().openUrl(num);
  }
  for (const std::int32_t num : {0, 2, -1}) {
    f.menu().OpenMedia(num);
  }
  EXPECT_TRUE(f.links.drainOpened().empty());
  EXPECT_TRUE(f.store.writes.empty());
  EXPECT_TRUE(f.shown("privacyPop"));
  EXPECT_EQ(f.clicks(), 0);
}

TEST(MenuPrivacy, AcceptingWritesTheFlagAndHidesThePanelEveryTime) {
  MenuFixture f;
  f.open();
  ASSERT_TRUE(f.shown("privacyPop"));
  f.menu().openUrl(4);
  EXPECT_FALSE(f.shown("privacyPop"));
  EXPECT_EQ(f.store.writes, std::vector<std::string>{"privacy=1"});
  EXPECT_TRUE(f.links.drainOpened().empty());

  // Opens the same panel again although the policy is already accepted; accepting once more has to
  // write the flag again and hide the panel as before.
  f.menu().openSettings();
  EXPECT_TRUE(f.shown("privacyPop"));
  f.menu().openUrl(4);
  EXPECT_FALSE(f.shown("privacyPop"));
  EXPECT_EQ(f.store.writes, (std::vector<std::string>{"privacy=1", "privacy=1"}));
  // Two acceptances and one openSettings(), each with its click.
  EXPECT_EQ(f.clicks(), 3);

  // Uses the same store, so the flag written above is what keeps the panel closed on this visit.
  f.open();
  EXPECT_FALSE(f.shown("privacyPop")) << "accepted stays accepted at the next visit";
}

TEST(MenuPlay, PlayClicksAndTheMatchLoadsAtTheEndOfTheFrame) {
  MenuFixture f;
  f.open();
  f.menu().LoadGame();
  EXPECT_EQ(f.clicks(), 1);
  EXPECT_EQ(f.world.currentScene(), 0) << "the button's own frame finishes first";
  // LoadGame() only asks for the scene; the switch happens as this frame runs, so code after the
  // button's call can still use the menu's objects.
  f.world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(f.world.currentScene(), 1);
}

TEST(MenuSound, PlaySoundStartsTheClickEachTime) {
  MenuFixture f;
  f.open();
  f.menu().PlaySound();
  f.menu().PlaySound();
  EXPECT_EQ(f.clicks(), 2);
}

TEST(MenuSound, AMenuWithoutAnAudioSourceStillWorksSilently) {
  test::HeadlessFixture f;
  ObjectRef menuObject;
  // Builds the menu without MenuFixture, which always adds an AudioSource.
  f.load([&](World& w) {
    menuObject = w.create("Menu");
    test::wireEveryReference(w, menuObject->addComponent<MenuController>());
  });
  f.frames(1);
  MenuController& menu = *menuObject->getComponent<MenuController>();
  // Pack 1 gives 100 gems, exactly what upgrade pack 1 costs. A final balance of 0 with the flag
  // set therefore proves that both calls ran to their end without a sound source.
  menu.AddGems(1);
  menu.BuyPack(1);
  EXPECT_EQ(f.world().store().getInt("Gems"), 0);
  EXPECT_EQ(f.world().store().getInt("buy1"), 1);
}

TEST(MenuPurchases, AGemPackButtonBuysItsProductAndAGrantAddsThePack) {
  const std::vector<std::int32_t> gems = {100, 250, 1400, 4000};
  for (std::int32_t num = 1; num <= 4; ++num) {
    MenuFixture f;
    f.open();
    // The service grants inside this call, so the gems, the label, the log line and the click are
    // all there when it returns.
    f.menu().RequestGemPack(num);
    EXPECT_EQ(f.purchases.requested, std::vector<std::string>{"gems_" + std::to_string(num)});
    EXPECT_EQ(f.store.ints["Gems"], gems[static_cast<std::size_t>(num - 1)]) << num;
    EXPECT_EQ(f.text("gemsCountShop"), std::to_string(f.store.ints["Gems"])) << num;
    EXPECT_EQ(f.world.log().drain(), std::vector<std::string>{packLine(num)});
    EXPECT_EQ(f.clicks(), 1) << num;
  }
}

TEST(MenuPurchases, ARefusedPurchaseAddsNothing) {
  MenuFixture f;
  f.purchases.answerAtOnce = false;
  f.open();
  f.menu().RequestGemPack(3);
  EXPECT_EQ(f.purchases.requested, std::vector<std::string>{"gems_3"});
  EXPECT_TRUE(f.store.writes.empty());
  EXPECT_EQ(f.text("gemsCountShop"), "0");
  // The click belongs to the granted pack: asking for a purchase makes no sound by itself.
  EXPECT_EQ(f.clicks(), 0);
}

TEST(MenuPurchases, OnlyTheFourPacksAreProducts) {
  MenuFixture f;
  f.open();
  for (const std::int32_t num : {0, 5, -1}) {
    f.menu().RequestGemPack(num);
  }
  // A selector outside 1 to 4 has to be dropped before it reaches the purchase service; the
  // service here would have granted it.
  EXPECT_TRUE(f.purchases.requested.empty());
  EXPECT_TRUE(f.store.writes.empty());
}

TEST(MenuPurchases, ALateGrantWaitsForItsAnswerAndStillPaysAfterTheMenuIsGone) {
  MenuFixture f;
  // With no answer set, the service holds each callback until answerHeld().
  f.purchases.answerAtOnce.reset();
  f.store.ints["Gems"] = 30;
  f.open();
  f.menu().RequestGemPack(2);
  EXPECT_TRUE(f.store.writes.empty()) << "nothing before the answer";
  f.purchases.answerHeld(true);
  EXPECT_EQ(f.store.ints["Gems"], 280);
  EXPECT_EQ(f.text("gemsCountShop"), "280");

  f.menu().RequestGemPack(4);
  // Leaves the menu while the purchase is still open. The callback must then credit the gems
  // without relying on the controller that started it.
  f.menu().LoadGame();
  f.world.runFrame(1.0f / 60.0f);
  ASSERT_EQ(f.world.currentScene(), 1);
  f.purchases.answerHeld(true);
  // 280 plus the 4000 of pack 4. Only the store is checked, because the labels went away with the
  // menu scene.
  EXPECT_EQ(f.store.ints["Gems"], 4280);
}

// The menu scene as the game builds it.
class MenuSceneTest : public ::testing::Test {
protected:
  MenuSceneTest() {
    // Assets and catalog are set up before the load, which builds the scene from them. The search
    // below leaves menu null if no object carries the controller, so the tests that use it first
    // assert that it was found.
    registerGameAssets(fixture.world().resources());
    fixture.world().setSceneCatalog(scenes);
    fixture.world().loadSceneNow(kMainMenuScene);
    fixture.frames(1);
    for (GameObject* object : fixture.world().liveObjects()) {
      if (auto* found = object->getComponent<MenuController>()) {
        menu = found;
      }
    }
  }

  // Finds objects by component type name in the scene as it stands; the raw pointers are good only
  // until that scene is replaced.
  std::vector<GameObject*> withComponent(const std::string_view type) {
    std::vector<GameObject*> found;
    for (GameObject* object : fixture.world().liveObjects()) {
      if (object->findComponent(type) != nullptr) {
        found.push_back(object);
      }
    }
    return found;
  }

  test::HeadlessFixture fixture;
  GameScenes scenes;
  MenuController* menu = nullptr;
};

TEST_F(MenuSceneTest, TheControllerHasItsClickSoundAndEveryReference) {
  ASSERT_NE(menu, nullptr);
  const auto* click = menu->gameObject().getComponent<AudioSource>();
  ASSERT_NE(click, nullptr);
  ASSERT_TRUE(click->clip);
  EXPECT_EQ(click->clip->name(), "Sounds/click");
  Reflection r;
  menu->reflect(r);
  // Goes through the controller's own description of its fields, so a newly added public reference
  // is checked without touching this test.
  for (const FieldInfo& field : r.fields()) {
    if (field.access != kPublic) {
      continue;
    }
    const ObjectRef* ref = nullptr;
    if (const auto* component = std::get_if<ComponentField>(&field.target)) {
      ref = component->object;
    } else if (const auto* object = std::get_if<ObjectRef*>(&field.target)) {
      ref = *object;
    }
    // A public field that is neither a component nor an object reference leaves ref null and fails
    // here, so adding one means extending this loop.
    ASSERT_NE(ref, nullptr) << field.name;
    EXPECT_TRUE(*ref) << field.name << " is unassigned";
  }
  EXPECT_FALSE(menu->shopMenu->activeSelf());
}

TEST_F(MenuSceneTest, ButtonsReachEveryOperationAndSelectorTheMenuOffers) {
  ASSERT_NE(menu, nullptr);
  // A multiset, so a second button bound to the same call is a difference too, not just a missing
  // or an unknown one.
  std::multiset<std::string> bound;
  for (GameObject* object : withComponent(Button::kTypeName)) {
    for (const Button::BoundCall& call : object->getComponent<Button>()->boundCalls()) {
      ASSERT_TRUE(call.target) << object->name();
      // Follows the binding by component name, then operation name, then argument kind, so a
      // renamed operation or a selector passed to one that takes none fails here rather than at a
      // player's tap.
      Component* const target = call.target->findComponent(call.call.componentType);
      ASSERT_NE(target, nullptr) << object->name() << ": " << call.call.componentType;
      Reflection r;
      target->reflect(r);
      const OperationInfo* operation = r.findOperation(call.call.operation);
      ASSERT_NE(operation, nullptr) << object->name() << ": " << call.call.operation;
      // Null when the bound argument is not an integer; the operation must then take no argument.
      const auto* selector = std::get_if<std::int32_t>(&call.call.argument);
      EXPECT_EQ(operation->argument, selector ? ArgumentKind::Int : ArgumentKind::None)
          << object->name();
      if (call.call.componentType == MenuController::kTypeName) {
        EXPECT_EQ(call.target, menu->gameObject().ref()) << object->name();
      }
      // Spells a call as component, dot, operation, and the selector after a space if there is
      // one, for example "MenuController.BuyPack 2".
      bound.insert(call.call.componentType + "." + call.call.operation +
                   (selector ? " " + std::to_string(*selector) : ""));
    }
  }
  // Every call is listed once, so a button added to or removed from the menu scene has to be
  // matched here.
  const std::multiset<std::string> expected = {
      "MenuController.LoadGame", "MenuController.OpenShop 1", "MenuController.OpenShop 2",
      "MenuController.openSettings", "MenuController.RequestGemPack 1",
      "MenuController.RequestGemPack 2", "MenuController.RequestGemPack 3",
      "MenuController.RequestGemPack 4", "MenuController.BuyPack 1", "MenuController.BuyPack 2",
      "MenuController.BuyPack 3", "MenuController.BuyPack 4", "MenuController.openUrl 1",
      "MenuController.openUrl 2", "MenuController.openUrl 3", "MenuController.openUrl 4",
      "MenuController.OpenMedia 1", "AdPlacement.UserChoseToWatchAd",
      // The game's own settings, after what scripts know.
      "SettingsPanel.Open", "SettingsPanel.Close", "SettingsPanel.EffectsQuieter",
      "SettingsPanel.EffectsLouder", "SettingsPanel.MusicQuieter", "SettingsPanel.MusicLouder",
      "SettingsPanel.ToggleSound", "SettingsPanel.ToggleMotion", "SettingsPanel.ToggleFrameRate",
      "SettingsPanel.ShowTipsAgain", "SettingsPanel.ResetProgress", "SettingsPanel.NextLanguage",
      "SettingsPanel.ToggleVibration", "HandSetting.Toggle", "SettingsPanel.BackUpProgress",
      "SettingsPanel.RestoreProgress", "SettingsPanel.ToggleBatterySaver",
      // The daily match and the replays.
      "DailyMatch.Play", "ReplaysPanel.Open", "ReplaysPanel.Close", "ReplaysPanel.NextPage",
      "ReplaysPanel.PreviousPage", "ReplaysPanel.OpenReplay", "ReplaysPanel.Watch 1",
      "ReplaysPanel.Watch 2", "ReplaysPanel.Watch 3", "ReplaysPanel.Watch 4",
      "ReplaysPanel.Watch 5", "ReplaysPanel.Share 1", "ReplaysPanel.Share 2",
      "ReplaysPanel.Share 3", "ReplaysPanel.Share 4", "ReplaysPanel.Share 5",
      // The records.
      "RecordsPanel.Open", "RecordsPanel.Close", "RecordsPanel.NextPage",
      "RecordsPanel.PreviousPage",
      // The difficulty.
      "DifficultyChoice.NextLevel"};
  EXPECT_EQ(bound, expected);
}

TEST_F(MenuSceneTest, TheLayoutFitsItsParentsWithLargeTargetsReadableTextAndNoOverlaps) {
  const Vec2 window = kDesignResolution;
  for (GameObject* object : withComponent(RectTransform::kTypeName)) {
    const std::optional<WindowRect> rect = elementWindowRect(*object, window);
    ASSERT_TRUE(rect) << object->name() << " is not under the canvas";
    // A root element has no parent to fit into; it only has to lie under a canvas.
    const GameObject* parent = object->parent().get();
    if (parent == nullptr) {
      continue;
    }
    // The strips that dim the menu around a panel reach past it on purpose.
    if (object->name().find(" Dim ") != std::string::npos) {
      continue;
    }
    const WindowRect outer = *elementWindowRect(*parent, window);
    EXPECT_TRUE(rect->left >= outer.left && rect->top >= outer.top &&
                rect->right() <= outer.right() && rect->bottom() <= outer.bottom())
        << object->name() << " sticks out of " << parent->name();
  }
  for (GameObject* object : withComponent(Label::kTypeName)) {
    // Checked on every label, whatever panel it belongs to, in the pixels of the layout.
    EXPECT_GE(object->getComponent<Label>()->fontSize, kSmallestTextLayoutPixels) << object->name();
  }
  const std::vector<GameObject*> buttons = withComponent(Button::kTypeName);
  for (const GameObject* button : buttons) {
    const WindowRect rect = *elementWindowRect(*button, window);
    // At least 48 units each way at the design resolution, so that a finger can hit the button.
    EXPECT_GE(rect.width, 48) << button->name();
    EXPECT_GE(rect.height, 48) << button->name();
    for (const GameObject* other : buttons) {
      // Only buttons with the same parent are compared, because separate panels may cover the same
      // part of the window.
      if (other == button || !(other->parent() == button->parent())) {
        continue;
      }
      const WindowRect o = *elementWindowRect(*other, window);
      // Two rectangles are apart when one ends at or before the other begins on either axis, so
      // buttons that merely touch are accepted.
      const bool apart = rect.right() <= o.left || o.right() <= rect.left ||
                         rect.bottom() <= o.top || o.bottom() <= rect.top;
      EXPECT_TRUE(apart) << button->name() << " overlaps " << other->name();
    }
  }
}

// Links leave the game through the desktop's opener program.

TEST(DesktopLinks, OnlyMailAndSecureWebLinksWithoutBlanksOrControlCharactersMayBeOpened) {
  for (const std::string_view link : {settings::kContactMail, settings::kPrivacyPolicyUrl,
                                      settings::kTermsUrl, settings::kSocialPageUrl}) {
    EXPECT_TRUE(isOpenableLink(link)) << link << " is a build setting the menu opens";
  }
  // The last link ends in a two-byte UTF-8 letter, so bytes above 0x7f must not be refused as
  // such.
  for (const std::string_view link :
       {"mailto:a@b.example", "https://b.example/a?c=d&e", "https://b.example/\xd0\xbf"}) {
    EXPECT_TRUE(isOpenableLink(link)) << link;
  }
  // Covers schemes with nothing after them, other schemes, an upper-case scheme, a leading blank
  // or dash, and control characters anywhere. The bytes 0xc2 0x85 are one control character in
  // UTF-8, which a check for bytes below 0x20 alone would let through.
  for (const std::string_view link :
       {"", "mailto:", "https://", "http://b.example", "HTTPS://b.example", "file:///etc/passwd",
        "javascript:alert(1)", " https://b.example", "-https://b.example", "https://b.example\n",
        "https://b\tc.example", "https://b.example/\x1b[2J", "https://b.example/\x7f",
        "mailto:a@b.example\r\nBcc:c@d.example", "https://b.example/\xc2\x85",
        "https://b.example/a b"}) {
    EXPECT_FALSE(isOpenableLink(link)) << printableForTest(link);
  }
  // The length is given by hand: 18 characters of link, the zero byte and the x make 20. Built
  // from the bare literal, the view would end at the zero byte and never contain it.
  EXPECT_FALSE(isOpenableLink(std::string_view("https://b.example/\0x", 20)));
}

// A stand-in opener that records its arguments and its process id, then waits until the test
// releases it (at most five seconds).
class FakeOpener {
public:
  FakeOpener() {
    // A modifiable string, because mkdtemp() writes the directory's unique name over the trailing
    // X characters.
    std::string pattern = (std::filesystem::temp_directory_path() / "mw_opener_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    program_ = dir_ / "opener";
    // The script writes argc and arg first and pid last, and pid appears by a rename. Once pid
    // exists, all three files are therefore complete. Its wait is bounded by 500 sleeps of 0.01
    // seconds, so it ends even if the test never releases it. The stream is a temporary that
    // closes with this statement, before the script can be run.
    std::ofstream(program_) << "#!/bin/sh\n"
                               "d='"
                            << dir_.string()
                            << "'\n"
                               "printf '%s' \"$#\" > \"$d/argc\"\n"
                               "printf '%s' \"$1\" > \"$d/arg\"\n"
                               "echo $$ > \"$d/pid.part\" && mv \"$d/pid.part\" \"$d/pid\"\n"
                               "n=0\n"
                               "while [ ! -e \"$d/release\" ] && [ $n -lt 500 ]; do\n"
                               "  sleep 0.01; n=$((n+1))\n"
                               "done\n";
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }
  ~FakeOpener() {
    // Lets a script that is still waiting finish before its directory goes. The removal takes an
    // error code so that a failure does not throw out of the destructor.
    release();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // The object owns its directory; a copy's destructor would delete it under the original.
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  std::string program() const { return program_.string(); }
  const std::filesystem::path& dir() const { return dir_; }
  // The script looks only for the file's existence, so an empty one is enough. It may be created
  // before the opener starts, which then ends without waiting.
  void release() const { std::ofstream(dir_ / "release") << ""; }
  bool started() const { return std::filesystem::exists(dir_ / "pid"); }
  // Returns the whole file, or an empty string if it cannot be opened.
  std::string read(const char* file) const {
    std::ifstream in(dir_ / file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The opener's process id once it has written it, or 0 after five seconds.
  pid_t waitForPid() const {
    if (!waitUntil([this] { return started(); })) {
      return 0;
    }
    // The file ends in the newline that echo adds; stol() stops there.
    return static_cast<pid_t>(std::stol(read("pid")));
  }

  // Polls every 5 milliseconds and tests the condition before the deadline, so one that already
  // holds succeeds at once. The steady clock keeps the limit at five seconds even if the system
  // time is changed.
  template <class Condition> static bool waitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

private:
  std::filesystem::path dir_;
  std::filesystem::path program_;
};

bool isGone(const pid_t pid) {
  // Signal 0 delivers nothing and only asks whether the process exists. A finished child that its
  // parent has not collected still counts as existing, so ESRCH means it has both ended and been
  // collected.
  return kill(pid, 0) == -1 && errno == ESRCH;
}

TEST(DesktopLinks, TheLinkIsTheOpenersOneArgumentAndNoShellReadsIt) {
  FakeOpener opener;
  opener.release();
  std::ostringstream reports;
  DesktopLinkOpener links(reports, opener.program());
  // Holds commands that a shell would run, each creating a file in the opener's directory. ${IFS}
  // stands in for the blank, because a link with a real blank is refused before it gets this far.
  const std::string link = "https://b.example/a;touch${IFS}" + opener.dir().string() +
                           "/shell;$(touch${IFS}" + opener.dir().string() + "/sub)";
  links.open(link);

  // The pid file comes last, so once it is there argc and arg can be read in full.
  ASSERT_NE(opener.waitForPid(), 0) << "the opener never ran";
  EXPECT_EQ(opener.read("argc"), "1");
  EXPECT_EQ(opener.read("arg"), link);
  EXPECT_FALSE(std::filesystem::exists(opener.dir() / "shell"));
  EXPECT_FALSE(std::filesystem::exists(opener.dir() / "sub"));
  EXPECT_EQ(reports.str(), "");
}

TEST(DesktopLinks, OpeningDoesNotWaitForTheOpenerAndTheFinishedOpenerIsCollected) {
  FakeOpener opener;
  std::ostringstream reports;
  DesktopLinkOpener links(reports, opener.program());
  // The opener has not been released, so if open() waited for its end, it could not return before
  // the script's own five-second limit.
  links.open(std::string(settings::kPrivacyPolicyUrl));

  const pid_t pid = opener.waitForPid();
  ASSERT_NE(pid, 0) << "the opener never ran";
  EXPECT_FALSE(isGone(pid)) << "the opener is still waiting, yet open() has returned";
  opener.release();
  // The test makes no further call on links, so the finished child has to be collected without
  // one.
  EXPECT_TRUE(FakeOpener::waitUntil([pid] { return isGone(pid); }))
      << "the finished opener stays behind as a zombie";
}

TEST(DesktopLinks, WithAnAllowListOnlyThoseLinksOpen) {
  FakeOpener opener;
  opener.release();
  std::ostringstream reports;
  DesktopLinkOpener links(reports, opener.program());
  links.allowOnly({std::string(settings::kTermsUrl)});
  // A link that is well formed and would open without the list, so the list alone refuses it.
  links.open("https://b.example/elsewhere");
  const std::string refused = reports.str();
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), 1) << refused;
  EXPECT_EQ(links.openersStarted(), 0u);
  links.open(std::string(settings::kTermsUrl));
  EXPECT_EQ(links.openersStarted(), 1u);
  ASSERT_NE(opener.waitForPid(), 0) << "the allowed link never reached the opener";
  EXPECT_EQ(opener.read("arg"), settings::kTermsUrl);
}

TEST(DesktopLinks, ARefusedLinkStartsNothingAndIsReportedOnOneEscapedLine) {
  FakeOpener opener;
  opener.release();
  std::ostringstream reports;
  DesktopLinkOpener links(reports, opener.program());
  links.open("file:///etc/passwd");
  // Carries an escape sequence, a bell and a newline of its own. Two refusals must still give two
  // lines in all, so the link's newline has to be escaped in the report.
  links.open("https://b.example/\x1b]0;title\x07\n");

  const std::string text = reports.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << "a report carries no terminal escapes";
  EXPECT_NE(text.find("file:///etc/passwd"), std::string::npos) << text;
  EXPECT_EQ(links.openersStarted(), 0u);
  // The same opener starts for a link it may open, and that link is the only one it is given.
  links.open(std::string(settings::kTermsUrl));
  EXPECT_EQ(links.openersStarted(), 1u);
  ASSERT_NE(opener.waitForPid(), 0) << "the opener never ran";
  EXPECT_EQ(opener.read("arg"), settings::kTermsUrl);
}

TEST(DesktopLinks, AMissingOpenerIsReportedOnOneLine) {
  std::ostringstream reports;
  // The link itself is fine, so the one report line can only be about the program that cannot be
  // started, and the attempt does not count as an opener started.
  DesktopLinkOpener links(reports, "/nonexistent/mergewave-opener");
  links.open(std::string(settings::kTermsUrl));
  const std::string text = reports.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(links.openersStarted(), 0u);
}

} // namespace
} // namespace mw

namespace mw {
namespace {

// Resetting progress is one event: every progress key goes to 0 in one transaction, and the
// accepted policy and the player's settings stay.
TEST(SettingsPanelReset, EveryProgressKeyGoesInOneTransactionAndNothingElse) {
  MenuFixture f;
  f.open();
  // The panel sits on an object of its own and gets one frame to start; whatever that frame writes
  // is cleared, so only the reset remains to be checked.
  auto& panel = f.world.create("Settings")->addComponent<SettingsPanel>();
  f.world.runFrame(1.0f / 60);
  f.store.writes.clear();
  panel.ResetProgress();
  const std::vector<std::string>& w = f.store.writes;
  // Begin, commit and at least one key. It is an assertion because front(), back() and the loop
  // bounds below rely on it.
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(w.front(), "(begin)");
  EXPECT_EQ(w.back(), "(commit)");
  EXPECT_EQ(std::count(w.begin(), w.end(), "(begin)"), 1);
  std::vector<std::string> keys;
  // Skips the first and last entries, the transaction's marks. Each of the others has the form
  // key=value, and its value has to be 0.
  for (std::size_t i = 1; i + 1 < w.size(); ++i) {
    const std::size_t eq = w[i].find('=');
    EXPECT_EQ(w[i].substr(eq + 1), "0") << w[i];
    keys.push_back(w[i].substr(0, eq));
  }
  // The full list of progress keys that a reset clears. A new progress key has to be added here
  // and to the reset together, or the comparison at the end fails.
  std::vector<std::string> expected = {"BonusAttack", "BonusGold", "BonusHP",  "BonusSell",
                                       "ExtraScore",  "Gems",      "MaxScore", "buy1",
                                       "buy2",        "buy3",      "buy4"};
  for (const char* level : {"Normal", "Hard", "Expert"}) {
    expected.push_back(std::string("Difficulty.") + level + ".ExtraScore");
    expected.push_back(std::string("Difficulty.") + level + ".MaxScore");
  }
  // The player's records and achievements go with it, and the banner's news of them.
  for (const std::string_view key : record_key::allKeys()) {
    expected.emplace_back(key);
  }
  // The order of the writes inside the transaction does not matter, so both lists are sorted.
  // Comparing whole vectors still catches a key that is missing, written twice or not progress at
  // all, such as "privacy".
  std::sort(keys.begin(), keys.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
}

} // namespace
} // namespace mw
