/*
 * Builds the two menu buttons that flank the shop, and the replays panel. Two behaviours take the
 * clicks: DailyMatch on "Daily Match" has a button of its own, and ReplaysPanel on "Replays" has
 * the rest. Rows are a fixed set, and each Watch and Share button passes its row's number, so one
 * operation serves every row. Both menu buttons move beneath the first panel at the end, once the
 * replays panel is complete.
 */
#include "game/scenes/replays_panel_scene.h"

#include "game/menu/daily_match.h"
#include "game/menu/replays_panel.h"
#include "game/ui/panel_backdrops.h"

#include <string>

namespace mw {
namespace {

using namespace ui_size;

// Beside the shop, the same size:  [ Daily match ] [ Shop ] [ Replays ]
constexpr Vec2 kBesideShop{460, 150};
constexpr float kShopRow = -176;
// Buttons 460 wide with centres 490 apart leave a gap of 30 on each side of the shop.
constexpr float kBesideShopX = 490;

//   +------------------------------------------------------------------+
//   | [Open a replay]  Replays             [Previous] [Next] [Close]   |
//   |                  Page 1 of 3                                     |
//   | 2024-05-01 14:03   Daily match               [ Watch ] [ Share ] |
//   | Wave 17   Score 1234   Gems 12                                    |
//   | ... five rows ...                                                |
//   +------------------------------------------------------------------+
constexpr Vec2 kPanel{1900, 1040};
constexpr float kRowHeight = kControl;
constexpr float kRowStep = kControl + 20;
constexpr float kFirstRow = -180;

// Makes captioned buttons for one behaviour on one target object. The behaviour's name is held as
// a view, so its characters must outlive the helper, as those of ReplaysPanel::kTypeName do.
class Buttons {
public:
  Buttons(UiBuilder& ui, const ObjectRef target, const std::string_view behaviour)
      : ui_(ui), target_(target), behaviour_(behaviour) {}

  ObjectRef add(const std::string& name, const ObjectRef parent, const UiPlace& place,
                std::string caption, std::string operation, Argument argument = {}) const {
    const ObjectRef button = ui_.button(name, parent, place, "UI/Button");
    // Only a button taller than kControl gets the big text; one of exactly that height, as in the
    // rows and the panel's header, gets the plain size.
    ui_.label(name + " Text", button,
              {anchor::kCenter, {0, 0}, {place.size.x - 24, place.size.y - 16}}, std::move(caption),
              place.size.y > kControl ? kBigText : kText);
    button->getComponent<Button>()->bind(target_, std::string(behaviour_), std::move(operation),
                                         std::move(argument));
    return button;
  }

private:
  UiBuilder& ui_;
  ObjectRef target_;
  std::string_view behaviour_;
};

// What buildReplaysPanel still needs of the daily match: the button, to move it in the drawing
// order, and the component, to return it. The component belongs to the scene, not to this struct.
struct DailyButton {
  ObjectRef button;
  DailyMatch& behaviour;
};

// Two labels share the button, so it is made without the Buttons helper, which centres a single
// caption. The title takes 4 + 56 from the top and the best result 2 + 84 from the bottom, 146 of
// the height of 150.
DailyButton buildDailyButton(UiBuilder& ui, const ObjectRef canvas) {
  SceneWriter& scene = ui.scene();
  const ObjectRef daily = scene.object("Daily Match");
  auto& behaviour = daily->addComponent<DailyMatch>();
  scene.clickSound(daily);
  const ObjectRef button =
      ui.button("Daily Match Button", canvas,
                {anchor::kCenter, {-kBesideShopX, kShopRow}, kBesideShop}, "UI/Button");
  button->getComponent<Button>()->bind(daily, std::string(DailyMatch::kTypeName), "Play");
  ui.label("Daily Match Button Text", button, {anchor::kTop, {0, -4}, {440, 56}}, "Daily match",
           kBigText);
  scene.set(
      behaviour, "bestToday",
      ui.label("Daily Match Best", button, {anchor::kBottom, {0, 2}, {440, 84}}, "", kSmallText));
  return {button, behaviour};
}

void buildRows(UiBuilder& ui, const Buttons& buttons, const ObjectRef panel,
               ReplaysPanel& behaviour) {
  SceneWriter& scene = ui.scene();
  for (std::size_t i = 0; i < ReplaysPanel::kRows; ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string name = "Replay Row " + n;
    const ObjectRef row = ui.element(
        name, panel,
        {anchor::kTop, {0, kFirstRow - kRowStep * static_cast<float>(i)}, {1840, kRowHeight}});
    scene.set(behaviour, "row" + n, row);
    scene.set(behaviour, "whenText" + n,
              ui.label(name + " When", row, {anchor::kTopLeft, {30, -8}, {1200, 62}}, "", kText,
                       TextAlign::Left));
    scene.set(behaviour, "figureText" + n,
              ui.label(name + " Figures", row, {anchor::kBottomLeft, {30, 8}, {1200, 62}}, "",
                       kText, TextAlign::Left));
    // Counted from 1 like the field names, so the buttons in "row1" pass 1.
    const auto selector = static_cast<std::int32_t>(i + 1);
    // From the row's right edge, Share covers 20 to 300 and Watch 320 to 600. In a row 1840 wide
    // Watch therefore begins at 1240, just 10 past the end of the labels at 1230.
    buttons.add(name + " Watch", row, {anchor::kRight, {-320, 0}, {280, kRowHeight}}, "Watch",
                "Watch", selector);
    buttons.add(name + " Share", row, {anchor::kRight, {-20, 0}, {280, kRowHeight}}, "Share",
                "Share", selector);
  }
}

} // namespace

DailyMatch& buildReplaysPanel(UiBuilder& ui, const ObjectRef canvas, const ObjectRef firstPanel,
                              PanelBackdrops& backdrops) {
  SceneWriter& scene = ui.scene();
  const DailyButton daily = buildDailyButton(ui, canvas);

  const ObjectRef replays = scene.object("Replays");
  auto& behaviour = replays->addComponent<ReplaysPanel>();
  scene.clickSound(replays);
  const Buttons buttons(ui, replays, ReplaysPanel::kTypeName);
  const ObjectRef open =
      buttons.add("Replays Button", canvas,
                  {anchor::kCenter, {kBesideShopX, kShopRow}, kBesideShop}, "Replays", "Open");

  const ObjectRef panel =
      ui.hiddenPanel("Replays Panel", canvas, {anchor::kCenter, {0, 0}, kPanel}, "UI/SolidPanel");
  scene.set(behaviour, "panel", panel);
  buttons.add("Open Replay Button", panel, {anchor::kTopLeft, {30, -20}, {380, kControl}},
              "Open a replay", "OpenReplay");
  ui.label("Replays Title", panel, {anchor::kTopLeft, {440, -24}, {600, 80}}, "Replays", kHeading,
           TextAlign::Left);
  scene.set(behaviour, "pageText",
            ui.label("Replays Page", panel, {anchor::kTopLeft, {440, -104}, {600, 50}}, "",
                     kSmallText, TextAlign::Left));
  scene.set(behaviour, "previousButton",
            buttons.add("Replays Previous", panel,
                        {anchor::kTopRight, {-530, -20}, {200, kControl}}, "Previous",
                        "PreviousPage"));
  scene.set(behaviour, "nextButton",
            buttons.add("Replays Next", panel, {anchor::kTopRight, {-310, -20}, {200, kControl}},
                        "Next", "NextPage"));
  // buildBackRequests finds "Replays Panel" and "Replays Close" by these names; renaming either
  // here alone would stop Escape and back from closing the panel.
  buttons.add("Replays Close", panel, {anchor::kTopRight, {-30, -20}, {260, kControl}}, "Close",
              "Close");
  scene.set(behaviour, "emptyText",
            ui.label("Replays Empty", panel, {anchor::kCenter, {0, 0}, {1400, 80}}, "", kText));
  buildRows(ui, buttons, panel, behaviour);

  daily.button->setSiblingIndex(firstPanel->siblingIndex());
  // The index is read afresh because the move before pushed the first panel along. If that panel
  // stood at 7, the daily button takes 7, the panel becomes 8 and this button takes 8, so both end
  // up beneath it.
  open->setSiblingIndex(firstPanel->siblingIndex());
  ui.backdropFor(panel, backdrops);
  return daily.behaviour;
}

} // namespace mw
