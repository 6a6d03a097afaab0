#include "build_settings.h"
#include "engine/audio.h"
#include "game/ads/ad_placement.h"
#include "game/game_scenes.h"
#include "game/menu/daily_match.h"
#include "game/menu/difficulty_choice.h"
#include "game/menu/menu_controller.h"
#include "game/scenes/background_music_scene.h"
#include "game/scenes/hand_setting_scene.h"
#include "game/scenes/menu_explanations.h"
#include "game/scenes/records_panel_scene.h"
#include "game/scenes/refusal_notice.h"
#include "game/scenes/replays_panel_scene.h"
#include "game/scenes/scene_writer.h"
#include "game/scenes/settings_panel_scene.h"
#include "game/scenes/shop_refusals_scene.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/panel_backdrops.h"

#include <array>
#include <string>

namespace mw {

namespace {

// The menu's sizes follow the match's (ui_size), with a title of its own.
//
//   +------------------------------------------------------------+
//   |                      Mergewave                  Gems: 1234 |
//   |                   Best score: 0                            |
//   |             Best extra score: 0                            |
//   |                     [   Play   ]                           |
//   |                     [   Shop   ]                           |
//   | [Settings][Contact us]     v1.0.0    [Watch an ad][Community]|
//   +------------------------------------------------------------+
using namespace ui_size;
constexpr float kTitleText = 110;
constexpr float kHeadingText = kHeading;

// A static caption, right-aligned against the number the controller fills in.
ObjectRef captionedNumber(UiBuilder& ui, const std::string& name, const ObjectRef parent,
                          const UiPlace& caption, std::string captionText, const UiPlace& number,
                          const float fontSize) {
  ui.label(name + " Caption", parent, caption, std::move(captionText), fontSize, TextAlign::Right);
  return ui.label(name, parent, number, "0", fontSize, TextAlign::Left);
}

class MenuButtons {
public:
  MenuButtons(UiBuilder& ui, MenuController& controller) : ui_(ui), controller_(controller) {}

  // A button with a centred caption, bound to an operation of the menu controller.
  ObjectRef add(const std::string& name, const ObjectRef parent, const UiPlace& place,
                std::string caption, std::string operation, Argument argument = {}) const {
    const ObjectRef button = bare(name, parent, place, std::move(operation), std::move(argument));
    ui_.label(name + " Text", button,
              {anchor::kCenter, {0, 0}, {place.size.x - 24, place.size.y - 16}}, std::move(caption),
              place.size.y > kControl ? kBigText : kText);
    return button;
  }

  // A bound button whose contents the caller lays out.
  ObjectRef bare(const std::string& name, const ObjectRef parent, const UiPlace& place,
                 std::string operation, Argument argument = {}) const {
    const ObjectRef button = ui_.button(name, parent, place, "UI/Button");
    button->getComponent<Button>()->bind(controller_.gameObject().ref(),
                                         std::string(MenuController::kTypeName),
                                         std::move(operation), std::move(argument));
    return button;
  }

private:
  UiBuilder& ui_;
  MenuController& controller_;
};

struct PackText {
  const char* title;
  const char* gives;
};

// Four buttons side by side across a panel, 420 wide with 40 between them.
float packColumn(const std::size_t i) {
  return -690.0f + 460.0f * static_cast<float>(i);
}

void buildShopPanel(UiBuilder& ui, const MenuButtons& buttons, const ObjectRef canvas,
                    SceneWriter& scene, MenuController& controller) {
  const ObjectRef shop = ui.hiddenPanel("Shop Panel", canvas,
                                        {anchor::kCenter, {0, 0}, {1900, 1040}}, "UI/SolidPanel");
  scene.set(controller, "shopMenu", shop);
  ui.label("Shop Title", shop, {anchor::kTop, {0, -24}, {600, 80}}, "Shop", kHeadingText);
  scene.set(controller, "gemsCountShop",
            captionedNumber(ui, "Shop Gems", shop, {anchor::kTopLeft, {40, -30}, {320, 70}},
                            "Gems:", {anchor::kTopLeft, {432, -30}, {300, 70}}, kBigText));
  buttons.add("Shop Close Button", shop, {anchor::kTopRight, {-30, -20}, {260, kControl}}, "Close",
              "OpenShop", 2);

  // Gem packs stand for in-app purchases; the product is granted before the gems are added.
  ui.label("Gem Packs Caption", shop, {anchor::kTop, {0, -100}, {700, 60}}, "Gem packs", kText);
  static constexpr std::array<PackText, 4> kGemPacks = {{{"+100 gems", "Small pack"},
                                                         {"+250 gems", "Medium pack"},
                                                         {"+1400 gems", "Large pack"},
                                                         {"+4000 gems", "Huge pack"}}};
  for (std::size_t i = 0; i < kGemPacks.size(); ++i) {
    const std::string name = "Gem Pack " + std::to_string(i + 1);
    const ObjectRef button =
        buttons.bare(name, shop, {anchor::kTop, {packColumn(i), -176}, {420, 190}},
                     "RequestGemPack", static_cast<std::int32_t>(i + 1));
    ui.label(name + " Gems", button, {anchor::kTop, {0, -24}, {390, 70}}, kGemPacks[i].title,
             kBigText);
    ui.label(name + " Text", button, {anchor::kBottom, {0, 30}, {390, 56}}, kGemPacks[i].gives,
             kSmallText);
  }

  // Upgrade packs: bought once with gems, their bonuses apply from the next match on.
  ui.label("Upgrades Caption", shop, {anchor::kTop, {0, -386}, {900, 60}},
           "Upgrades for every match", kText);
  static constexpr std::array<PackText, 4> kUpgradePacks = {
      {{"Upgrade 1", "Attack +10%\nSale +5%"},
       {"Upgrade 2", "Attack +20%\nSale +10%"},
       {"Upgrade 3", "Attack +30%\nSale +20%\nHit points +10\nGold +170"},
       {"Upgrade 4", "Attack +40%\nSale +30%\nHit points +20\nGold +350"}}};
  for (std::size_t i = 0; i < kUpgradePacks.size(); ++i) {
    const std::string name = "Upgrade Pack " + std::to_string(i + 1);
    const ObjectRef button =
        buttons.bare(name, shop, {anchor::kTop, {packColumn(i), -462}, {420, 540}}, "BuyPack",
                     static_cast<std::int32_t>(i + 1));
    ui.label(name + " Title", button, {anchor::kTop, {0, -20}, {390, 60}}, kUpgradePacks[i].title,
             kBigText);
    // The price label reads "Sold" once the pack is bought.
    scene.set(controller, "BuyDmg" + std::to_string(i + 1),
              captionedNumber(ui, name + " Price", button, {anchor::kTop, {-95, -96}, {180, 60}},
                              "Price:", {anchor::kTop, {100, -96}, {180, 60}}, kText));
    ui.label(name + " Gives", button, {anchor::kTop, {0, -180}, {390, 320}}, kUpgradePacks[i].gives,
             kText);
  }
}

void buildPrivacyPanel(UiBuilder& ui, const MenuButtons& buttons, const ObjectRef canvas,
                       SceneWriter& scene, MenuController& controller) {
  const ObjectRef privacy =
      ui.hiddenPanel("Privacy Panel", canvas, {anchor::kCenter, {0, 0}, {1460, 860}}, "UI/Panel");
  scene.set(controller, "privacyPop", privacy);
  ui.label("Privacy Title", privacy, {anchor::kTop, {0, -30}, {1000, 80}}, "Your privacy",
           kHeadingText);
  ui.label("Privacy Text", privacy, {anchor::kTop, {0, -130}, {1380, 220}},
           "Your progress is kept on this device.\n"
           "Please read our privacy policy and terms of use,\n"
           "then accept them to play.",
           kText);
  buttons.add("Privacy Policy Button", privacy,
              {anchor::kBottom, {-300, 56 + kControl + kGap}, {560, kControl}}, "Privacy policy",
              "openUrl", 2);
  buttons.add("Terms Button", privacy,
              {anchor::kBottom, {300, 56 + kControl + kGap}, {560, kControl}}, "Terms of use",
              "openUrl", 3);
  buttons.add("Accept Button", privacy, {anchor::kBottom, {0, 40}, {560, kControl}}, "Accept",
              "openUrl", 4);
}

// The first of the panels and their dimmed backdrops among the canvas's children: what the menu
// shows comes before it.
std::size_t firstPanelPlace(const ObjectRef firstPanel) {
  const std::string backdrop = firstPanel->name() + " Backdrop";
  for (const ObjectRef& sibling : firstPanel->parent()->children()) {
    if (sibling->name() == backdrop) {
      return sibling->siblingIndex();
    }
  }
  return firstPanel->siblingIndex();
}

// Beside Play, its right edge over the Replays button's: the caption over a button that names
// the level and its best.
void buildDifficultyChoice(UiBuilder& ui, const ObjectRef canvas, const ObjectRef firstPanel) {
  SceneWriter& scene = ui.scene();
  constexpr Vec2 kButton{420, 150};
  constexpr float kBesidePlay = 510;
  const ObjectRef chooser = scene.object("Difficulty Choice");
  auto& choice = chooser->addComponent<DifficultyChoice>();
  scene.clickSound(chooser);
  const ObjectRef caption =
      ui.label("Difficulty Caption", canvas, {anchor::kCenter, {kBesidePlay, 114}, {400, 50}},
               "Difficulty", kSmallText);
  const ObjectRef button = ui.button("Difficulty Button", canvas,
                                     {anchor::kCenter, {kBesidePlay, 10}, kButton}, "UI/Button");
  button->getComponent<Button>()->bind(chooser, std::string(DifficultyChoice::kTypeName),
                                       "NextLevel");
  scene.set(
      choice, "levelText",
      ui.label("Difficulty Button Text", button, {anchor::kTop, {0, -4}, {400, 56}}, "", kBigText));
  scene.set(
      choice, "bestText",
      ui.label("Difficulty Best", button, {anchor::kBottom, {0, 2}, {400, 84}}, "", kSmallText));
  // Under the panels, with the rest of the menu.
  caption->setSiblingIndex(firstPanelPlace(firstPanel));
  button->setSiblingIndex(firstPanelPlace(firstPanel));
}

// Under the daily match's button, above the bottom row, wider than the button so that the
// longest twist fits on two lines: the day's twist.
void buildDailyTwistLabel(UiBuilder& ui, const ObjectRef canvas, const ObjectRef firstPanel,
                          DailyMatch& daily) {
  const ObjectRef twist = ui.label("Daily Match Twist", canvas,
                                   {anchor::kCenter, {-490, -306}, {640, 100}}, "", kSmallText);
  ui.scene().set(daily, "twistText", twist);
  twist->setSiblingIndex(firstPanelPlace(firstPanel));
}

} // namespace

void buildMainMenuScene(World& world) {
  SceneWriter scene(world);
  scene.mainCamera(6.8f);
  const ObjectRef canvas = scene.canvas();
  UiBuilder ui(scene);
  // The grass of the board behind the menu, so the first screen already looks like the game.
  UiPlace wholeWindow{anchor::kCenter, {0, 0}, {0, 0}};
  wholeWindow.stretchWidth = wholeWindow.stretchHeight = true;
  ui.image("Backdrop", canvas, wholeWindow, "Board/Ground");

  const ObjectRef menuObject = scene.object("Main Menu");
  auto& controller = menuObject->addComponent<MenuController>();
  scene.clickSound(menuObject);
  const MenuButtons buttons(ui, controller);

  ui.label("Title", canvas, {anchor::kTop, {0, -64}, {1200, 150}}, "Mergewave", kTitleText);
  scene.set(controller, "gemsCountMenu",
            captionedNumber(ui, "Menu Gems", canvas, {anchor::kTopRight, {-392, -64}, {330, 70}},
                            "Gems:", {anchor::kTopRight, {-40, -64}, {280, 70}}, kBigText));
  scene.set(controller, "Score",
            captionedNumber(ui, "Best Score", canvas, {anchor::kTop, {-290, -214}, {560, 60}},
                            "Best score:", {anchor::kTop, {190, -214}, {360, 60}}, kText));
  scene.set(controller, "ExtraScore",
            captionedNumber(ui, "Best Extra Score", canvas, {anchor::kTop, {-290, -280}, {560, 60}},
                            "Best extra score:", {anchor::kTop, {190, -280}, {360, 60}}, kText));

  buttons.add("Play Button", canvas, {anchor::kCenter, {0, 10}, {560, 170}}, "Play", "LoadGame");
  buttons.add("Shop Button", canvas, {anchor::kCenter, {0, -176}, {460, 150}}, "Shop", "OpenShop",
              1);
  // The scene's own "Settings Button" opens the privacy panel, and says so; the game's own settings
  // come with the scene's additions.
  buttons.add("Settings Button", canvas, {anchor::kBottomLeft, {380, 40}, {320, kControl}},
              "Privacy", "openSettings");
  buttons.add("Contact Button", canvas, {anchor::kBottomLeft, {720, 40}, {320, kControl}},
              "Contact us", "openUrl", 1);
  buttons.add("Community Button", canvas, {anchor::kBottomRight, {-40, 40}, {320, kControl}},
              "Community", "OpenMedia", 1);

  // The ad placement: the service, a banner and a rewarded ad the player may choose to watch.
  const ObjectRef ads = scene.object("Ads");
  ads->addComponent<AdPlacement>();
  const ObjectRef watch = ui.button(
      "Watch Ad Button", canvas, {anchor::kBottomRight, {-380, 40}, {320, kControl}}, "UI/Button");
  // The ad pays the game, not the player: the button asks for support.
  ui.label("Watch Ad Button Text", watch, {anchor::kCenter, {0, 0}, {296, 124}},
           "Support us\nwith an ad", kSmallText);
  watch->getComponent<Button>()->bind(ads, std::string(AdPlacement::kTypeName),
                                      "UserChoseToWatchAd");

  // The privacy panel comes last so that it lies over the shop when both are open.
  buildShopPanel(ui, buttons, canvas, scene, controller);
  buildPrivacyPanel(ui, buttons, canvas, scene, controller);

  // Which build this is, for players reporting a problem; after everything scripts know.
  const ObjectRef version =
      ui.label("Version Label", canvas, {anchor::kTopLeft, {40, -72}, {400, 50}},
               "v" + std::string(settings::kVersion), kSmallText, TextAlign::Left);
  // Under the panels, with the rest of the menu.
  version->setSiblingIndex(controller.shopMenu->siblingIndex());
  auto& backdrops = scene.object("Panel Backdrops")->addComponent<PanelBackdrops>();
  const SettingsPanelParts settings =
      buildSettingsPanel(ui, canvas, controller.shopMenu, backdrops);
  DailyMatch& daily = buildReplaysPanel(ui, canvas, controller.shopMenu, backdrops);
  buildShopRefusals(ui, controller.shopMenu);
  const ObjectRef music = buildBackgroundMusic(scene, "menu");
  ui.backdropFor(controller.shopMenu, backdrops);
  ui.backdropFor(controller.privacyPop, backdrops);
  buildSettingsAdditions(ui, settings);
  buildProgressBackups(ui, settings);
  buildMenuExplanations(scene, controller);
  buildHandSetting(ui, objectNamed(scene.world(), "Settings Panel"));
  buildMusicDirection(scene, music, "menu", nullptr);
  buildRecordsPanel(ui, canvas, controller.shopMenu, backdrops);
  buildDifficultyChoice(ui, canvas, controller.shopMenu);
  buildDailyTwistLabel(ui, canvas, controller.shopMenu, daily);
  buildBatterySaverRow(ui, settings);
}

} // namespace mw
