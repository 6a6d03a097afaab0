#pragma once

#include "replay/match_recorder.h"
#include "replay/replay.h"
#include "replay/replay_storage.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// The replays a player keeps: every match is recorded into it, and as each one begins and ends
// the older ones go but for the last 20, the 5 best scores, and the best daily match of each of
// the newest 30 days. Matches the game stopped in count like the others, but for the one spared
// (offered to the player to go on with, or going on).
class ReplayLibrary final : public ReplayDestination {
public:
  struct Kept {
    std::string id;
    ReplayStart start;
    std::optional<ReplayResult> result;
  };

  // The storage must outlive the library.
  explicit ReplayLibrary(ReplayStorage& storage) : storage_(storage) {}

  // A match the game stopped in, read up to its last whole block.
  struct Unfinished {
    std::string id;
    Replay replay;
    WholeBlocks whole;
  };

  std::unique_ptr<ReplaySink> newReplay(const ReplayStart& start) override;
  void replayFinished() override;

  // The newest replay, when the game stopped during its match.
  std::optional<Unfinished> newestUnfinished();
  // The match of `unfinished` goes on: it records into the same replay, after its whole blocks.
  std::unique_ptr<ReplaySink> reopen(const Unfinished& unfinished);
  // The mark of the match being recorded (resumable_match.h), or nothing between matches.
  std::optional<std::int32_t> recordingMark() const { return recordingMark_; }
  // Keeps the replay through pruning until another is spared; empty spares none.
  void spare(std::string id) { spared_ = std::move(id); }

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
  std::optional<std::int32_t> recordingMark_;
  std::string spared_;
};

// What a replay's bytes hold as a replay: all of them, or, when the game stopped while it wrote
// a block, the whole blocks before it.
ParsedReplay readKeptReplay(std::span<const std::uint8_t> bytes);

// Which of `kept` (newest first) stay: the latest, the best by score, the newest days' best daily.
std::vector<std::string> replaysToKeep(const std::vector<ReplayLibrary::Kept>& kept);

} // namespace mw
