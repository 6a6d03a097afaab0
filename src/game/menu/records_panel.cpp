/*
 * Shows the stored records as pages: page 0 holds the figures, later pages hold achievements in a
 * fixed set of reused rows. page_ is the only state kept here. The buttons change it and call
 * show(), which sets the page text and arrows, switches the figures on or off and refills the rows
 * from the store. Since nothing is cached, turning a page also picks up records changed in the
 * meantime.
 */
#include "game/menu/records_panel.h"

#include "engine/audio.h"
#include "engine/int32_math.h"
#include "engine/persistent_store.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/art/palette.h"
#include "game/balance/match_rules.h"
#include "game/records/achievements.h"
#include "game_api/replay_shelf.h"

#include <algorithm>
#include <bit>
#include <string>

namespace mw {
namespace {

// The data model keeps names as views, so they live as long as the program.
constexpr std::array<std::string_view, RecordsPanel::kLevels> kPlayedNames = {"played1", "played2",
                                                                              "played3"};
// In this and the other name arrays, entry i names element i of the matching member array in
// reflect(); names count from 1, indexes from 0.
constexpr std::array<std::string_view, RecordsPanel::kLevels> kWonNames = {"won1", "won2", "won3"};
constexpr std::array<std::string_view, RecordsPanel::kLevels> kBestWaveNames = {
    "bestWave1", "bestWave2", "bestWave3"};
constexpr std::array<std::string_view, RecordsPanel::kLevels> kBestScoreNames = {
    "bestScore1", "bestScore2", "bestScore3"};
constexpr std::array<std::string_view, RecordsPanel::kRows> kRowNames = {"row1", "row2", "row3",
                                                                         "row4", "row5"};
constexpr std::array<std::string_view, RecordsPanel::kRows> kNameNames = {"name1", "name2", "name3",
                                                                          "name4", "name5"};
constexpr std::array<std::string_view, RecordsPanel::kRows> kEarnedByNames = {
    "earnedBy1", "earnedBy2", "earnedBy3", "earnedBy4", "earnedBy5"};
constexpr std::array<std::string_view, RecordsPanel::kRows> kEarnedOnNames = {
    "earnedOn1", "earnedOn2", "earnedOn3", "earnedOn4", "earnedOn5"};

constexpr Color kEarnedColor = palette::kGoldLight;
constexpr Color kNotYetColor = palette::kStoneLight;

// The wave a match reached, as the top bar calls it.
std::string waveText(const std::int32_t wave) {
  // The comparison is >=, so a number beyond kExtraWave reads the same way. A level without a
  // record shows 0.
  return wave >= kExtraWave ? "Extra wave" : std::to_string(wave);
}

void setColor(const ComponentRef<Label>& label, const Color color) {
  if (Label* const shown = label.get()) {
    shown->color = color;
  }
}

} // namespace

std::size_t RecordsPanel::pageCount() {
  // Adding kRows - 1 rounds the division up, and the leading 1 is the figures page. With 12
  // achievements in rows of 5 that is 1 + 16 / 5 = 4 pages.
  return 1 + (kAchievementCount + kRows - 1) / kRows;
}

void RecordsPanel::reflect(Reflection& r) {
  r.field("panel", panel, kPublic);
  r.field("pageText", pageText, kPublic);
  r.field("previousButton", previousButton, kPublic);
  r.field("nextButton", nextButton, kPublic);
  r.field("figuresPage", figuresPage, kPublic);
  // The level arrays are registered side by side, so the fields come in groups by level: played1,
  // won1, bestWave1, bestScore1, then played2.
  for (std::size_t i = 0; i < kLevels; ++i) {
    r.field(kPlayedNames[i], played[i], kPublic);
    r.field(kWonNames[i], won[i], kPublic);
    r.field(kBestWaveNames[i], bestWave[i], kPublic);
    r.field(kBestScoreNames[i], bestScore[i], kPublic);
  }
  r.field("highestTier", highestTier, kPublic);
  r.field("merges", merges, kPublic);
  r.field("enemiesStopped", enemiesStopped, kPublic);
  r.field("achievementsEarned", achievementsEarned, kPublic);
  r.field("dailyRun", dailyRun, kPublic);
  for (std::size_t i = 0; i < kRows; ++i) {
    r.field(kRowNames[i], rows[i], kPublic);
    r.field(kNameNames[i], names[i], kPublic);
    r.field(kEarnedByNames[i], earnedBy[i], kPublic);
    r.field(kEarnedOnNames[i], earnedOn[i], kPublic);
  }
  r.operation(
      "Open", [this] { Open(); }, kPublic);
  r.operation(
      "Close", [this] { Close(); }, kPublic);
  r.operation(
      "NextPage", [this] { NextPage(); }, kPublic);
  r.operation(
      "PreviousPage", [this] { PreviousPage(); }, kPublic);
}

void RecordsPanel::playClick() {
  if (AudioSource* const click = gameObject().getComponent<AudioSource>()) {
    click->play();
  }
}

void RecordsPanel::Open() {
  playClick();
  // Opening starts at the figures again, wherever the panel was left. The contents are filled in
  // before the panel is activated, so the earlier page does not appear first.
  page_ = 0;
  show();
  activate(panel);
}

void RecordsPanel::Close() {
  playClick();
  deactivate(panel);
}

void RecordsPanel::NextPage() {
  playClick();
  // page_ counts from 0, so with 4 pages it stops at 3; a press on the last page only clicks.
  if (page_ + 1 < pageCount()) {
    ++page_;
    show();
  }
}

void RecordsPanel::PreviousPage() {
  playClick();
  // page_ is unsigned, and going below 0 would wrap to a huge page number.
  if (page_ > 0) {
    --page_;
    show();
  }
}

void RecordsPanel::show() {
  setText(pageText, "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pageCount()));
  // The arrows use the same conditions as PreviousPage() and NextPage(), so an arrow is shown only
  // where pressing it turns the page. Keep the two in step.
  setActive(previousButton, page_ > 0);
  setActive(nextButton, page_ + 1 < pageCount());
  setActive(figuresPage, page_ == 0);
  if (page_ == 0) {
    showFigures();
  }
  // Called on the figures page too, where it hides the achievement rows left from another page.
  showAchievements();
}

void RecordsPanel::showFigures() {
  PersistentStore& store = world().store();
  for (std::size_t i = 0; i < kLevels; ++i) {
    // The record_key functions take the level as a 32-bit integer, while the label arrays are
    // indexed by std::size_t.
    const auto level = static_cast<std::int32_t>(i);
    setText(played[i], std::to_string(store.getInt(record_key::matchesPlayed(level))));
    setText(won[i], std::to_string(store.getInt(record_key::matchesWon(level))));
    setText(bestWave[i], waveText(store.getInt(record_key::bestWave(level))));
    setText(bestScore[i], std::to_string(store.getInt(record_key::bestScore(level))));
  }
  setText(highestTier, "Highest tier: " + std::to_string(store.getInt(record_key::kHighestTier)));
  setText(merges, "Merges made: " + std::to_string(store.getInt(record_key::kMerges)));
  setText(enemiesStopped,
          "Enemies stopped: " + std::to_string(store.getInt(record_key::kEnemiesStopped)));
  // A bit mask with one bit set for each achievement earned, so counting the set bits gives the
  // number shown.
  const std::uint32_t earned = earnedAchievements(store);
  setText(achievementsEarned, "Achievements: " + std::to_string(std::popcount(earned)) + " of " +
                                  std::to_string(kAchievementCount));
  // A run goes on while its last day is today or yesterday; after that it has ended.
  const std::int32_t today = storedDay(replayShelf(world()).today());
  const std::int32_t last = store.getInt(record_key::kLastDailyDay);
  // A last day of 0 means no daily match is on record. If the last one was on day 100, the run
  // still counts on day 101 and shows as 0 from day 102. A last day later than today, as after the
  // clock is set back, also counts as going on. wrapSub avoids undefined signed overflow.
  const bool goesOn = last != 0 && last >= wrapSub(today, 1);
  // An ended run is only displayed as 0; the stored number is not changed here, and the longest
  // run is shown either way.
  setText(dailyRun, "Daily matches in a row: " +
                        std::to_string(goesOn ? store.getInt(record_key::kDailyRun) : 0) +
                        " (longest " + std::to_string(store.getInt(record_key::kLongestDailyRun)) +
                        ")");
}

void RecordsPanel::showAchievements() {
  PersistentStore& store = world().store();
  // The first page is the figures'; the achievements' follow it.
  const std::size_t first = page_ > 0 ? (page_ - 1) * kRows : kAchievementCount;
  for (std::size_t row = 0; row < kRows; ++row) {
    const std::size_t index = first + row;
    // Also hides the spare rows of a last page that is not full: with 12 achievements, page 3
    // fills two rows and hides three.
    if (index >= kAchievementCount) {
      deactivate(rows[row]);
      continue;
    }
    // The row may have been hidden by an earlier page, so it has to be switched on again.
    activate(rows[row]);
    const Achievement achievement = achievementAt(index);
    const AchievementText& text = achievementText(achievement);
    // Holds no value while the achievement is not earned; this one result decides both the text
    // and the colors.
    const std::optional<std::int32_t> day = dayEarned(store, achievement);
    setText(names[row], std::string(text.name));
    setText(earnedBy[row], std::string(text.earnedBy));
    setText(earnedOn[row], day ? "Earned " + calendarDate(*day) : "Not yet earned");
    // The color is set in both cases because the row may still have the one from another page's
    // achievement.
    setColor(names[row], day ? kEarnedColor : kNotYetColor);
    setColor(earnedOn[row], day ? kEarnedColor : kNotYetColor);
  }
}

} // namespace mw
