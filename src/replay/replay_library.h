#pragma once

#include "replay/match_recorder.h"
#include "replay/replay.h"
#include "replay/replay_storage.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// The replays a player keeps: every match is recorded into it, and after each one the older
// ones go but for the last 20, the 5 best scores, and the best daily match of each of the newest 30
// days.
class ReplayLibrary final : public ReplayDestination {
public:
  struct Kept {
    std::string id;
    ReplayStart start;
    std::optional<ReplayResult> result;
  };

  // The storage must outlive the library.
  explicit ReplayLibrary(ReplayStorage& storage) : storage_(storage) {}

  std::unique_ptr<ReplaySink> newReplay(const ReplayStart& start) override;
  void replayFinished() override;

  // Every replay that reads as one, newest first.
  std::vector<Kept> list();
  std::optional<std::vector<std::uint8_t>> bytes(std::string_view id);
  std::optional<std::int32_t> bestDailyScore(std::int32_t day);
  // Removes what is no longer kept.
  void prune();

  static constexpr std::size_t kLatestKept = 20;
  static constexpr std::size_t kBestKept = 5;
  // Days whose best daily match stays, the newest; a year of them would crowd the page's
  // storage, which progress shares.
  static constexpr std::size_t kDailyDaysKept = 30;

private:
  ReplayStorage& storage_;
  // What each finished replay holds, once read; a replay never changes once finished.
  std::map<std::string, Kept, std::less<>> finished_;
  std::string recording_;
};

// Which of `kept` (newest first) stay: the latest, the best by score, the newest days' best daily.
std::vector<std::string> replaysToKeep(const std::vector<ReplayLibrary::Kept>& kept);

} // namespace mw
