/*
 * Names, lists, reads back and thins out the recorded matches held in storage. newReplay() and
 * reopen() set recording_, list() passes over that id until replayFinished() clears it, and
 * prune() removes only what list() returned, so the replay being written is never removed.
 * Finished replays are parsed once and then served from finished_. newestUnfinished() supplies the
 * id and the extent of whole blocks that reopen() needs to go on writing.
 */
#include "replay/replay_library.h"

#include "replay/calendar.h"
#include "replay/replay_format.h"
#include "replay/resumable_match.h"

#include <algorithm>
#include <set>

namespace mw {
namespace {

std::int32_t scoreOf(const ReplayLibrary::Kept& kept) {
  return kept.result ? kept.result->figures.score : 0;
}

// Sorts as it was made: "2024-05-01-140312-2".
std::string idFor(const ReplayStart& start, const int sequence) {
  const std::int64_t second =
      start.startedAt - static_cast<std::int64_t>(dayOf(start.startedAt, 0)) * 86400;
  // Packs hours, minutes and seconds into one decimal number: 50592 seconds is 14:03:12 and gives
  // 140312.
  std::string time = std::to_string(second / 3600 * 10000 + second / 60 % 60 * 100 + second % 60);
  // Early hours lose their leading zeros, which would break sorting by text: 309 seconds gives
  // 509, padded here to 000509.
  time.insert(0, 6 - std::min<std::size_t>(time.size(), 6), '0');
  return formatDate(dayOf(start.startedAt, 0)) + "-" + time + "-" + std::to_string(sequence);
}

} // namespace

ParsedReplay readKeptReplay(const std::span<const std::uint8_t> bytes) {
  ParsedReplay parsed = parseReplay(bytes);
  if (!parsed.replay) {
    const WholeBlocks whole = wholeBlocks(bytes);
    // If every byte is already in a whole block, reading the same bytes again would fail the same
    // way, so the first error stands.
    if (whole.count > 0 && whole.bytes < bytes.size()) {
      ParsedReplay cut = parseReplay(bytes.first(whole.bytes));
      // A finished replay with stray bytes after its result is not a torn recording, so it is
      // still refused.
      if (cut.replay && !cut.replay->result) {
        return cut;
      }
    }
  }
  return parsed;
}

std::vector<std::string> replaysToKeep(const std::vector<ReplayLibrary::Kept>& kept) {
  std::set<std::string> keep;
  // Relies on newest-first input. Unfinished matches take up places here, but not among the best
  // scores or the dailies.
  for (std::size_t i = 0; i < kept.size() && i < ReplayLibrary::kLatestKept; ++i) {
    keep.insert(kept[i].id);
  }
  std::vector<const ReplayLibrary::Kept*> finished;
  std::map<std::int32_t, const ReplayLibrary::Kept*> bestOfDay;
  for (const ReplayLibrary::Kept& k : kept) {
    if (!k.result) {
      continue;
    }
    finished.push_back(&k);
    if (k.start.dailyDay) {
      const ReplayLibrary::Kept*& best = bestOfDay[*k.start.dailyDay];
      if (best == nullptr || scoreOf(k) > scoreOf(*best)) {
        best = &k;
      }
    }
  }
  // The earlier of two equal scores stays: it was reached first.
  std::stable_sort(finished.begin(), finished.end(), [](const auto* a, const auto* b) {
    return scoreOf(*a) != scoreOf(*b) ? scoreOf(*a) > scoreOf(*b)
                                      : a->start.startedAt < b->start.startedAt;
  });
  for (std::size_t i = 0; i < finished.size() && i < ReplayLibrary::kBestKept; ++i) {
    keep.insert(finished[i]->id);
  }
  std::size_t days = 0;
  for (auto newest = bestOfDay.rbegin();
       newest != bestOfDay.rend() && days < ReplayLibrary::kDailyDaysKept; ++newest, ++days) {
    keep.insert(newest->second->id);
  }
  std::vector<std::string> out;
  // Walking `kept` again gives the ids in its order, each once even when several rules chose it.
  for (const ReplayLibrary::Kept& k : kept) {
    if (keep.count(k.id) != 0) {
      out.push_back(k.id);
    }
  }
  return out;
}

std::unique_ptr<ReplaySink> ReplayLibrary::newReplay(const ReplayStart& start) {
  const std::vector<std::string> existing = storage_.ids();
  int sequence = 1;
  // Two matches started in the same second get -1 and -2. The ids come from storage, not from
  // list(), so replays that do not read still count as taken.
  while (std::find(existing.begin(), existing.end(), idFor(start, sequence)) != existing.end()) {
    ++sequence;
  }
  // A game that stopped in its matches never finished them: their replays go as a new one
  // comes, as a finished one's would.
  prune();
  recording_ = idFor(start, sequence);
  recordingMark_ = matchMark(recording_, start);
  return storage_.create(recording_);
}

void ReplayLibrary::replayFinished() {
  // Must come before prune(): list() skips recording_, so the match just finished would otherwise
  // not be weighed with the others.
  recording_.clear();
  recordingMark_.reset();
  prune();
}

std::optional<ReplayLibrary::Unfinished> ReplayLibrary::newestUnfinished() {
  const std::vector<Kept> all = list();
  if (all.empty() || all.front().result) {
    return std::nullopt;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = storage_.read(all.front().id);
  if (!bytes) {
    return std::nullopt;
  }
  const WholeBlocks whole = wholeBlocks(*bytes);
  ParsedReplay parsed = parseReplay(std::span(*bytes).first(whole.bytes));
  if (!parsed.replay || parsed.replay->result) {
    return std::nullopt;
  }
  return Unfinished{all.front().id, std::move(*parsed.replay), whole};
}

std::unique_ptr<ReplaySink> ReplayLibrary::reopen(const Unfinished& unfinished) {
  std::unique_ptr<ReplaySink> sink = storage_.reopen(unfinished.id, unfinished.whole);
  // recording_ changes only once storage has given a sink; on failure the replay stays listed as
  // unfinished.
  if (sink != nullptr) {
    recording_ = unfinished.id;
    recordingMark_ = matchMark(unfinished.id, unfinished.replay.start);
  }
  return sink;
}

std::vector<ReplayLibrary::Kept> ReplayLibrary::list() {
  std::vector<Kept> out;
  for (const std::string& id : storage_.ids()) {
    if (id == recording_) {
      continue;
    }
    if (const auto known = finished_.find(id); known != finished_.end()) {
      out.push_back(known->second);
      continue;
    }
    const std::optional<std::vector<std::uint8_t>> data = storage_.read(id);
    if (!data) {
      continue;
    }
    const ParsedReplay parsed = readKeptReplay(*data);
    if (!parsed.replay) {
      continue;
    }
    Kept kept{id, parsed.replay->start, parsed.replay->result};
    // Only a replay with a result is cached: an unfinished one can still be reopened and grow.
    if (kept.result) {
      finished_.emplace(id, kept);
    }
    out.push_back(std::move(kept));
  }
  std::stable_sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) {
    return a.start.startedAt != b.start.startedAt ? a.start.startedAt > b.start.startedAt
                                                  : a.id > b.id;
  });
  return out;
}

std::optional<std::vector<std::uint8_t>> ReplayLibrary::bytes(const std::string_view id) {
  return storage_.read(id);
}

std::optional<std::int32_t> ReplayLibrary::bestDailyScore(const std::int32_t day) {
  std::optional<std::int32_t> best;
  for (const Kept& kept : list()) {
    // An empty `best` differs from a score of 0: it means no finished daily match for that day.
    if (kept.result && kept.start.dailyDay == day &&
        (!best || kept.result->figures.score > *best)) {
      best = kept.result->figures.score;
    }
  }
  return best;
}

void ReplayLibrary::prune() {
  const std::vector<Kept> all = list();
  const std::vector<std::string> keep = replaysToKeep(all);
  for (const Kept& kept : all) {
    if (kept.id != spared_ && std::find(keep.begin(), keep.end(), kept.id) == keep.end()) {
      storage_.remove(kept.id);
      // newReplay() may hand out this id again once it is free, and a stale entry would then
      // answer for the new match.
      finished_.erase(kept.id);
    }
  }
}

} // namespace mw
