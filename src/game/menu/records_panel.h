#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game/records/record_keys.h"

#include <array>
#include <cstdint>

namespace mw {

// The menu's records: a first page of figures (matches played and won, the best wave and score
// at each level, the highest tier, merges, enemies stopped, the daily matches in a row) and then
// the achievements, a page of rows at a time, each with what earns it and the day it was earned.
// Everything it shows is read from the store as it opens.
class RecordsPanel final : public ComponentOf<RecordsPanel> {
public:
  static constexpr std::string_view kTypeName = "RecordsPanel";
  static constexpr std::size_t kRows = 5;
  static constexpr std::size_t kLevels = record_key::kLevelCount;

  void reflect(Reflection& r) override;

  void Open();
  void Close();
  void NextPage();
  void PreviousPage();

  ObjectRef panel;
  ComponentRef<Label> pageText;
  ObjectRef previousButton;
  ObjectRef nextButton;

  // The first page, and its figures by level.
  ObjectRef figuresPage;
  std::array<ComponentRef<Label>, kLevels> played{};
  std::array<ComponentRef<Label>, kLevels> won{};
  std::array<ComponentRef<Label>, kLevels> bestWave{};
  std::array<ComponentRef<Label>, kLevels> bestScore{};
  ComponentRef<Label> highestTier;
  ComponentRef<Label> merges;
  ComponentRef<Label> enemiesStopped;
  ComponentRef<Label> achievementsEarned;
  ComponentRef<Label> dailyRun;

  // The achievements' rows.
  std::array<ObjectRef, kRows> rows{};
  std::array<ComponentRef<Label>, kRows> names{};
  std::array<ComponentRef<Label>, kRows> earnedBy{};
  std::array<ComponentRef<Label>, kRows> earnedOn{};

  static std::size_t pageCount();

private:
  void show();
  void showFigures();
  void showAchievements();
  void playClick();

  std::size_t page_ = 0;
};

} // namespace mw
