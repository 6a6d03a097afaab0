/*
 * Stands in for a real replay shelf in tests: the entries and the best daily score are fixed at
 * construction, and requests to watch, share or open a replay leave no trace.
 */
#pragma once

#include "game_api/replay_shelf.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace mw::test {

// A replay shelf that lists what it is given and does nothing when asked to act.
class ListedShelf final : public ReplayShelf {
public:
  explicit ListedShelf(std::vector<ReplayEntry> entries,
                       const std::optional<std::int32_t> bestDaily = std::nullopt)
      : entries_(std::move(entries)), bestDaily_(bestDaily) {}

  std::vector<ReplayEntry> replays() override { return entries_; }
  void watch(std::string_view) override {}
  void share(std::string_view) override {}
  void openFromOutside() override {}
  // A constant day, so results don't depend on when the tests run.
  std::int32_t today() override { return 19844; }
  void nextMatchIsDaily(std::int32_t) override {}
  std::optional<std::int32_t> dailyMatch() override { return std::nullopt; }
  // The day asked for is ignored: each gets the same score, or none.
  std::optional<std::int32_t> bestDailyScore(std::int32_t) override { return bestDaily_; }

private:
  std::vector<ReplayEntry> entries_;
  std::optional<std::int32_t> bestDaily_;
};

} // namespace mw::test
