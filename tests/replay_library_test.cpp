#include "engine/random.h"
#include "game/menu/daily_match.h"
#include "replay/calendar.h"
#include "replay/key_value_replay_storage.h"
#include "replay/replay_format.h"
#include "replay/replay_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace mw {
namespace {

ReplayLibrary::Kept kept(const std::string& id, const std::int64_t at,
                         const std::optional<std::int32_t> score,
                         const std::optional<std::int32_t> daily = std::nullopt) {
  ReplayLibrary::Kept k;
  k.id = id;
  k.start.startedAt = at;
  k.start.dailyDay = daily;
  if (score) {
    k.result = ReplayResult{{*score, 1, 0}, 1};
  }
  return k;
}

// 30 matches, newest first: the last 20 stay, and of the older ones the best five scores
// (two of them older than any recent one's) and each day's best daily match.
TEST(ReplayLibraryTest, KeepsTheLatestTheBestAndEachDaysBestDaily) {
  std::vector<ReplayLibrary::Kept> all;
  for (int i = 0; i < 30; ++i) {
    const std::int64_t at = 1000 - i;
    const std::int32_t score = i == 25 ? 9000 : i == 28 ? 8000 : 1000 - i;
    all.push_back(kept("m" + std::to_string(i), at, score,
                       i == 22 || i == 23 ? std::optional(7) : std::nullopt));
  }
  all[23].result->figures.score = 120;
  all.push_back(kept("unfinished", 1, std::nullopt));
  const std::vector<std::string> keep = replaysToKeep(all);
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    expected.push_back("m" + std::to_string(i));
  }
  // The best five: 9000 and 8000 from long ago, then three recent ones kept anyway; of day 7's
  // daily matches the better one.
  for (const char* older : {"m22", "m25", "m28"}) {
    expected.push_back(older);
  }
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> sorted = keep;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, expected);
}

// Each of the newest days keeps its best daily match; the days before them keep none.
TEST(ReplayLibraryTest, OnlyTheNewestDaysKeepTheirBestDaily) {
  std::vector<ReplayLibrary::Kept> all;
  const int days = static_cast<int>(ReplayLibrary::kDailyDaysKept) + 5;
  for (int day = days; day >= 1; --day) {
    for (int game = 0; game < 2; ++game) {
      all.push_back(kept("d" + std::to_string(day) + "-" + std::to_string(game), 10 * day - game,
                         10 + game, day));
    }
  }
  // Recent ordinary matches and better scores, so only the daily rule keeps a daily match.
  std::vector<ReplayLibrary::Kept> ordinary;
  for (int i = 0; i < 25; ++i) {
    ordinary.push_back(kept("m" + std::to_string(i), 100000 - i, 1000 + i));
  }
  all.insert(all.begin(), ordinary.begin(), ordinary.end());
  const std::vector<std::string> keep = replaysToKeep(all);
  for (int day = 1; day <= days; ++day) {
    const bool kept =
        std::find(keep.begin(), keep.end(), "d" + std::to_string(day) + "-1") != keep.end();
    EXPECT_EQ(kept, day > days - static_cast<int>(ReplayLibrary::kDailyDaysKept)) << day;
    EXPECT_EQ(std::count(keep.begin(), keep.end(), "d" + std::to_string(day) + "-0"), 0) << day;
  }
}

class FakeKeyValues final : public KeyValueStorage {
public:
  std::optional<std::string> read(std::string_view key) override {
    const auto found = values.find(std::string(key));
    return found == values.end() ? std::nullopt : std::optional(found->second);
  }
  bool write(std::string_view key, std::string_view value) override {
    values[std::string(key)] = std::string(value);
    return true;
  }
  void remove(std::string_view key) override { values.erase(std::string(key)); }
  std::map<std::string, std::string> values;
};

// A library on either storage records, lists newest first, finds the day's best and prunes.
template <class Storage> void recordsListsAndPrunes(Storage& storage) {
  ReplayLibrary library(storage);
  for (int i = 0; i < 27; ++i) {
    ReplayStart start;
    start.random = {1, 2, 3, 4}; // as every match has, never all zeros
    start.startedAt = 1714572000 + 60 * i;
    if (i % 9 == 0) {
      start.dailyDay = 19844;
    }
    std::unique_ptr<ReplaySink> sink = library.newReplay(start);
    ASSERT_NE(sink, nullptr);
    ReplayWriter writer(start, *sink);
    writer.frame(1.0f / 60.0f);
    writer.flush();
    writer.finish(ReplayResult{{i == 0 ? 5000 : i, 1, 0}, 0});
    library.replayFinished();
  }
  const std::vector<ReplayLibrary::Kept> list = library.list();
  ASSERT_EQ(list.size(), 21u);
  EXPECT_EQ(list.front().start.startedAt, 1714572000 + 60 * 26);
  EXPECT_EQ(list.back().result->figures.score, 5000);
  EXPECT_EQ(library.bestDailyScore(19844), 5000);
  EXPECT_EQ(library.bestDailyScore(19845), std::nullopt);
  EXPECT_EQ(storage.ids().size(), 21u);
}

TEST(ReplayLibraryTest, AFolderKeepsReplaysAsFiles) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("mergewave-library-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  FolderReplayStorage storage((folder / "replays").string());
  recordsListsAndPrunes(storage);
  EXPECT_TRUE(std::filesystem::exists(storage.pathOf(storage.ids().front())));
}

TEST(ReplayLibraryTest, ThePagesStorageKeepsReplaysApartFromProgress) {
  FakeKeyValues values;
  KeyValueReplayStorage storage(values);
  recordsListsAndPrunes(storage);
  for (const auto& [key, value] : values.values) {
    EXPECT_TRUE(key.starts_with("mergewave-replays/")) << key;
  }
}

// A match the game stopped in while its last block was being written: the library lists it up
// to its last whole block, and going on with it cuts the torn block off and writes after it,
// into one replay that reads whole.
template <class Storage>
void goesOnAfterATornBlock(Storage& storage, const std::function<void(const std::string&)>& tear) {
  ReplayLibrary library(storage);
  ReplayStart start;
  start.random = {1, 2, 3, 4}; // as every match has, never all zeros
  start.startedAt = 1714572000;
  std::unique_ptr<ReplaySink> sink = library.newReplay(start);
  ASSERT_NE(sink, nullptr);
  ReplayWriter writer(start, *sink);
  for (int i = 0; i < 600; ++i) {
    writer.event(PointerEvent{Input::EventKind::Down, {static_cast<float>(i) * 1.37f, 3.0f}});
    writer.frame(1.0f / 60.0f);
    writer.flush();
  }
  const std::string id = storage.ids().front();
  const std::vector<std::uint8_t> whole = storage.read(id).value();
  const ParsedReplay before = parseReplay(whole);
  ASSERT_TRUE(before.replay);
  ASSERT_GT(wholeBlocks(whole).count, 3u);
  tear(id);

  const std::vector<std::uint8_t> torn = storage.read(id).value();
  EXPECT_FALSE(parseReplay(torn).replay);
  // The game starts again.
  ReplayLibrary again(storage);
  const std::optional<ReplayLibrary::Unfinished> unfinished = again.newestUnfinished();
  ASSERT_TRUE(unfinished);
  EXPECT_EQ(unfinished->id, id);
  EXPECT_EQ(unfinished->whole.count, wholeBlocks(whole).count - 1);
  EXPECT_LT(unfinished->replay.frameCount(), 600u);
  EXPECT_GT(unfinished->replay.frameCount(), 0u);
  ASSERT_EQ(again.list().size(), 1u);
  EXPECT_FALSE(again.list().front().result);

  std::unique_ptr<ReplaySink> reopened = again.reopen(*unfinished);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(storage.read(id).value().size(), unfinished->whole.bytes);
  ReplayWriter goingOn(unfinished->replay, unfinished->whole.count, *reopened);
  for (int i = 0; i < 5; ++i) {
    goingOn.event(PointerEvent{Input::EventKind::Up, {7.25f, static_cast<float>(i)}});
    goingOn.frame(1.0f / 30.0f);
    goingOn.flush();
  }
  goingOn.finish(ReplayResult{{10, 2, 0}, 0});
  again.replayFinished();
  const ParsedReplay after = parseReplay(storage.read(id).value());
  ASSERT_TRUE(after.replay) << after.error;
  EXPECT_EQ(after.replay->frameCount(), unfinished->replay.frameCount() + 5);
  EXPECT_EQ(after.replay->result->frames, after.replay->frameCount());
  // What came before the torn block reads as it was recorded; what follows as it was written.
  const std::vector<ReplayEvent>& events = after.replay->events;
  const auto* last = std::get_if<PointerEvent>(&events[events.size() - 2]);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->position, (Vec2{7.25f, 4.0f}));
  EXPECT_EQ(std::get<PointerEvent>(events.front()).position,
            std::get<PointerEvent>(before.replay->events.front()).position);
}

TEST(ReplayLibraryTest, ATornLastBlockOfAFileIsCutBackToTheLastWholeOne) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("mergewave-torn-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  FolderReplayStorage storage(folder.string());
  goesOnAfterATornBlock(storage, [&](const std::string& id) {
    // Written over the last block in place, the new block only half there.
    std::fstream file(storage.pathOf(id), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(-3, std::ios::end);
    file.write("\x01\x02\x03", 3);
  });
  std::filesystem::remove_all(folder);
}

TEST(ReplayLibraryTest, ATornLastBlockInThePagesStorageIsCutBackToTheLastWholeOne) {
  FakeKeyValues values;
  KeyValueReplayStorage storage(values);
  goesOnAfterATornBlock(storage, [&](const std::string& id) {
    std::size_t last = 0;
    while (values.values.count(KeyValueReplayStorage::blockKey(id, last + 1)) != 0) {
      ++last;
    }
    std::string& text = values.values[KeyValueReplayStorage::blockKey(id, last)];
    text.resize(text.size() / 2);
  });
}

// Matches the game stopped in never reach their end, where pruning was; they count toward the
// library's limit like finished ones, and go as new matches begin, but for the one spared.
TEST(ReplayLibraryTest, UnfinishedReplaysArePrunedButForTheOneSpared) {
  MemoryReplayStorage storage;
  for (int i = 0; i < 40; ++i) {
    // A game killed in every match: a library made anew each time, no match ever finished.
    ReplayLibrary library(storage);
    if (i == 39) {
      library.spare(storage.ids().front());
    }
    ReplayStart start;
    start.random = {1, 2, 3, 4}; // as every match has, never all zeros
    start.startedAt = 1714572000 + 60 * i;
    std::unique_ptr<ReplaySink> sink = library.newReplay(start);
    ReplayWriter writer(start, *sink);
    writer.frame(1.0f / 60.0f);
    writer.flush();
  }
  const std::vector<std::string> ids = storage.ids();
  EXPECT_EQ(ids.size(), ReplayLibrary::kLatestKept + 2);
  ReplayLibrary library(storage);
  const std::vector<ReplayLibrary::Kept> listed = library.list();
  ASSERT_EQ(listed.size(), ids.size());
  EXPECT_EQ(listed.front().start.startedAt, 1714572000 + 60 * 39);
  // The spared one is the oldest left: it was the oldest as the last match began.
  EXPECT_EQ(listed.back().start.startedAt, 1714572000 + 60 * 18);
  EXPECT_EQ(listed[listed.size() - 2].start.startedAt, 1714572000 + 60 * 19);
}

constexpr std::uint64_t kSeedOfTheFirstOfMay2024 = 2299430883757453863u;

// The daily seed is a function of the date alone; these are the values every platform gives.
TEST(DailyMatchTest, EachDayHasItsOwnSeedTheSameEverywhere) {
  struct Case {
    CivilDate date;
    std::int32_t day;
  };
  const Case cases[] = {{{1970, 1, 1}, 0},
                        {{2024, 2, 29}, 19782},
                        {{2024, 5, 1}, 19844},
                        {{1969, 12, 31}, -1},
                        {{2100, 3, 1}, 47541}};
  for (const Case& c : cases) {
    EXPECT_EQ(dayNumber(c.date), c.day);
    const CivilDate back = civilDate(c.day);
    EXPECT_EQ(std::tuple(back.year, back.month, back.day),
              std::tuple(c.date.year, c.date.month, c.date.day));
  }
  EXPECT_EQ(dailySeed(19844), dailySeed(19844));
  EXPECT_NE(dailySeed(19844), dailySeed(19845));
  EXPECT_EQ(dailySeed(19844), kSeedOfTheFirstOfMay2024);
  // Just before and after midnight, east and west of UTC.
  EXPECT_EQ(dayOf(1714521599, 0), 19843);
  EXPECT_EQ(dayOf(1714521600, 0), 19844);
  EXPECT_EQ(dayOf(1714521599, 3600), 19844);
  EXPECT_EQ(dayOf(1714521600, -3600), 19843);
  EXPECT_EQ(formatMoment(1714572180, 7200), "2024-05-01 16:03");
}

} // namespace
} // namespace mw
