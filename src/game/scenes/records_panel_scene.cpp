/*
 * Builds the menu's records button, the panel it opens and the achievement banner. A RecordsPanel
 * component on the "Records" object stands behind the panel: buttons call its operations by name
 * and labels are assigned to its fields by name, so both kinds of string must match what that
 * class knows. The figures page and the achievement rows share the same area of the panel and are
 * created once, with empty or zero texts. "Back Requests" must exist beforehand for Escape and
 * back to close the panel.
 */
#include "game/scenes/records_panel_scene.h"

#include "game/balance/balance_levels.h"
#include "game/menu/records_panel.h"
#include "game/scenes/achievement_banner_scene.h"
#include "game/scenes/refusal_notice.h"
#include "game/ui/back_requests.h"
#include "game/ui/panel_backdrops.h"

#include <string>

namespace mw {
namespace {

using namespace ui_size;

//   +------------------------------------------------------------------+
//   | Records   Page 1 of 5                  [Previous] [Next] [Close] |
//   |                      Normal       Hard      Expert              |
//   | Matches played           12          0           0              |
//   | ...                                                              |
//   | Highest tier: 5                 Merges made: 120                 |
//   | Enemies stopped: 4567           Achievements: 7 of 20            |
//   | Daily matches in a row: 3 (longest 7)                            |
//   +------------------------------------------------------------------+
// and then the achievements, five rows a page:
//   | First merge                                 Earned 2024-05-01    |
//   | Merge two towers alike                                           |
constexpr Vec2 kPanel{1900, 1040};
constexpr float kCaptionWidth = 560;
constexpr float kColumnWidth = 380;
constexpr float kTableTop = -170;
constexpr float kTableStep = 72;
constexpr float kLineHeight = 60;
constexpr float kRowHeight = kControl;
constexpr float kRowStep = kControl + 20;
constexpr float kFirstRow = -180;

// Makes captioned buttons that call the RecordsPanel on one target object. It keeps a reference to
// the UiBuilder and so must not outlive it.
class Buttons {
public:
  Buttons(UiBuilder& ui, const ObjectRef target) : ui_(ui), target_(target) {}

  ObjectRef add(const std::string& name, const ObjectRef parent, const UiPlace& place,
                std::string caption, std::string operation) const {
    const ObjectRef button = ui_.button(name, parent, place, "UI/Button");
    // The caption stays 12 clear of the button at each side and 8 above and below: a button 240
    // wide has 216 for its text.
    ui_.label(name + " Text", button,
              {anchor::kCenter, {0, 0}, {place.size.x - 24, place.size.y - 16}}, std::move(caption),
              kText);
    button->getComponent<Button>()->bind(target_, std::string(RecordsPanel::kTypeName),
                                         std::move(operation));
    return button;
  }

private:
  UiBuilder& ui_;
  ObjectRef target_;
};

// Left edge of a level's column, with levels counted from 0: 60 + 560 + 380 * level gives 620,
// 1000 and 1380. Labels are 20 narrower than the column, which keeps neighbouring figures apart.
float columnX(const std::size_t level) {
  return 60 + kCaptionWidth + kColumnWidth * static_cast<float>(level);
}

// Lays out the level headings, four lines with a figure for each level, and the totals below. All
// hang from one page element, so the behaviour can show or hide them together through
// "figuresPage".
void buildFiguresPage(UiBuilder& ui, const ObjectRef panel, RecordsPanel& behaviour) {
  SceneWriter& scene = ui.scene();
  const ObjectRef page =
      ui.element("Records Figures", panel, {anchor::kTopLeft, {0, 0}, {kPanel.x, kPanel.y}});
  scene.set(behaviour, "figuresPage", page);
  // The column number is cast straight to Difficulty, so that enum's values must run from 0 in the
  // order of the columns.
  for (std::size_t level = 0; level < RecordsPanel::kLevels; ++level) {
    ui.label("Records Level " + std::to_string(level + 1), page,
             {anchor::kTopLeft, {columnX(level), kTableTop}, {kColumnWidth - 20, kLineHeight}},
             difficultyLevel(static_cast<Difficulty>(level)).name, kText, TextAlign::Right);
  }
  struct Line {
    const char* caption;
    const char* field;
  };
  static constexpr Line kLines[] = {{"Matches played", "played"},
                                    {"Matches won", "won"},
                                    {"Best wave", "bestWave"},
                                    {"Best score", "bestScore"}};
  for (std::size_t line = 0; line < std::size(kLines); ++line) {
    const float y = kTableTop - kTableStep * static_cast<float>(line + 1);
    const std::string name = std::string("Records ") + kLines[line].caption;
    ui.label(name, page, {anchor::kTopLeft, {60, y}, {kCaptionWidth - 20, kLineHeight}},
             kLines[line].caption, kText, TextAlign::Left);
    for (std::size_t level = 0; level < RecordsPanel::kLevels; ++level) {
      const std::string n = std::to_string(level + 1);
      // The field's name is the line's field and the level counted from 1: the best wave of the
      // second level goes to "bestWave2".
      scene.set(behaviour, kLines[line].field + n,
                ui.label(name + " " + n, page,
                         {anchor::kTopLeft, {columnX(level), y}, {kColumnWidth - 20, kLineHeight}},
                         "0", kText, TextAlign::Right));
    }
  }
  // Five steps cover the headings and the four lines, and 30 more sets the totals apart: -170 -
  // 360 - 30 = -560. Another entry in kLines needs another step here, or it runs into the totals.
  const float totals = kTableTop - kTableStep * 5 - 30;
  const auto total = [&](const char* name, const char* field, const float x, const float y,
                         const float width) {
    scene.set(behaviour, field,
              ui.label(name, page, {anchor::kTopLeft, {x, y}, {width, kLineHeight}}, "", kText,
                       TextAlign::Left));
  };
  // Two columns, 60 to 920 and 960 to 1840, with 40 between them. The daily run has a longer text
  // and takes the whole width, 60 to 1840.
  total("Records Highest Tier", "highestTier", 60, totals, 860);
  total("Records Merges", "merges", 960, totals, 880);
  total("Records Enemies Stopped", "enemiesStopped", 60, totals - kTableStep, 860);
  total("Records Achievements", "achievementsEarned", 960, totals - kTableStep, 880);
  total("Records Daily Run", "dailyRun", 60, totals - kTableStep * 2, 1780);
}

// Makes kRows rows as children of the panel, not of the figures page, so they can show while that
// page is hidden. Their fields are numbered from 1, as in "row1" and "name1".
void buildRows(UiBuilder& ui, const ObjectRef panel, RecordsPanel& behaviour) {
  SceneWriter& scene = ui.scene();
  for (std::size_t i = 0; i < RecordsPanel::kRows; ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string name = "Achievement Row " + n;
    const ObjectRef row = ui.element(
        name, panel,
        {anchor::kTop, {0, kFirstRow - kRowStep * static_cast<float>(i)}, {1840, kRowHeight}});
    scene.set(behaviour, "row" + n, row);
    // The name ends at 30 + 1080 = 1110 and the earned text begins at 1840 - 30 - 660 = 1150, so
    // the two never share space.
    scene.set(behaviour, "name" + n,
              ui.label(name + " Name", row, {anchor::kTopLeft, {30, -8}, {1080, 62}}, "", kText,
                       TextAlign::Left));
    scene.set(behaviour, "earnedOn" + n,
              ui.label(name + " Earned", row, {anchor::kTopRight, {-30, -8}, {660, 62}}, "", kText,
                       TextAlign::Right));
    scene.set(behaviour, "earnedBy" + n,
              ui.label(name + " Earned By", row, {anchor::kBottomLeft, {30, 8}, {1780, 56}}, "",
                       kSmallText, TextAlign::Left));
  }
}

} // namespace

void buildRecordsPanel(UiBuilder& ui, const ObjectRef canvas, const ObjectRef firstPanel,
                       PanelBackdrops& backdrops) {
  SceneWriter& scene = ui.scene();
  // The first panel's backdrop is drawn just before it, and the menu goes under both.
  const ObjectRef backdrop = objectNamed(scene.world(), firstPanel->name() + " Backdrop");
  const ObjectRef under = backdrop ? backdrop : firstPanel;
  const ObjectRef records = scene.object("Records");
  auto& behaviour = records->addComponent<RecordsPanel>();
  scene.clickSound(records);
  const Buttons buttons(ui, records);
  // Under the gem balance, where the player looks for what they have.
  const ObjectRef open =
      buttons.add("Records Button", canvas, {anchor::kTopRight, {-40, -160}, {320, kControl}},
                  "Records", "Open");

  const ObjectRef panel =
      ui.hiddenPanel("Records Panel", canvas, {anchor::kCenter, {0, 0}, kPanel}, "UI/Panel");
  scene.set(behaviour, "panel", panel);
  ui.label("Records Title", panel, {anchor::kTopLeft, {40, -24}, {560, 80}}, "Records", kHeading,
           TextAlign::Left);
  scene.set(behaviour, "pageText",
            ui.label("Records Page", panel, {anchor::kTopLeft, {620, -40}, {440, 56}}, "",
                     kSmallText, TextAlign::Left));
  // Measured from the panel's right edge, Close covers 30 to 290, Next 310 to 550 and Previous 570
  // to 810. A change of one width moves the offsets of those left of it.
  scene.set(behaviour, "previousButton",
            buttons.add("Records Previous", panel,
                        {anchor::kTopRight, {-570, -20}, {240, kControl}}, "Previous",
                        "PreviousPage"));
  scene.set(behaviour, "nextButton",
            buttons.add("Records Next", panel, {anchor::kTopRight, {-310, -20}, {240, kControl}},
                        "Next", "NextPage"));
  const ObjectRef close = buttons.add(
      "Records Close", panel, {anchor::kTopRight, {-30, -20}, {260, kControl}}, "Close", "Close");
  buildFiguresPage(ui, panel, behaviour);
  buildRows(ui, panel, behaviour);

  // The button joined the canvas after the first panel and would be drawn over it; taking the
  // index of `under` puts it beneath the backdrop and the panel.
  open->setSiblingIndex(under->siblingIndex());
  ui.backdropFor(panel, backdrops);
  // Escape and back close it as its close button does.
  if (const ObjectRef back = objectNamed(scene.world(), "Back Requests")) {
    back->getComponent<BackRequests>()->join(panel, close);
  } else {
    scene.world().log().write("scene content: no back requests for the records panel");
  }

  // Left of the play button, between the best scores and the daily match.
  AchievementBanner& banner =
      buildAchievementBanner(ui, canvas, {anchor::kLeft, {40, 50}, {620, 210}}, under, backdrops);
  banner.showsStoredNews = true;
}

} // namespace mw
