#include "simulate/match_pool.h"

#include "simulate/match_runner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace mw {
namespace {

// How long a strategy's match typically runs, in milliseconds on the development machine
// (30 waves and 5 minutes of the extra wave): only the order matters. The idle player loses
// within the first waves; the sensible player plays the longest.
struct TypicalLength {
  std::string_view strategy;
  std::int32_t milliseconds;
};
constexpr std::array<TypicalLength, 4> kTypicalLengths = {
    {{"sensible", 280}, {"simple", 200}, {"merger", 180}, {"idle", 5}}};

std::int32_t typicalLength(const std::string_view strategy) {
  for (const TypicalLength& length : kTypicalLengths) {
    if (length.strategy == strategy) {
      return length.milliseconds;
    }
  }
  // An unknown strategy goes first: it may be a long one.
  return std::numeric_limits<std::int32_t>::max();
}

constexpr auto kProgressInterval = std::chrono::milliseconds(200);

} // namespace

std::vector<std::size_t> handOutOrder(const std::span<const MatchTask> tasks) {
  std::vector<std::size_t> order(tasks.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(), [&](const std::size_t a, const std::size_t b) {
    return typicalLength(tasks[a].strategy) > typicalLength(tasks[b].strategy);
  });
  return order;
}

std::vector<MatchResult> playMatches(const std::span<const MatchTask> tasks,
                                     const std::int32_t jobs, const MatchSettings& settings,
                                     const SceneCatalog& scenes, std::ostream& warnings,
                                     const std::string* const replayFolder,
                                     const std::function<void(std::size_t done)>& progress) {
  std::vector<MatchResult> results(tasks.size());
  const std::vector<std::size_t> order = handOutOrder(tasks);
  std::atomic<std::size_t> next = 0;
  std::mutex lock;
  std::condition_variable finished;
  std::size_t done = 0;
  const auto work = [&] {
    for (std::size_t n = next++; n < order.size(); n = next++) {
      const MatchTask& task = tasks[order[n]];
      results[order[n]] =
          playMatch(task.strategy, task.seed, settings, scenes, warnings, replayFolder);
      const std::lock_guard<std::mutex> hold(lock);
      if (++done == tasks.size()) {
        finished.notify_one();
      }
    }
  };
  std::vector<std::thread> workers;
  const auto threads =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), tasks.size());
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back(work);
  }
  for (std::unique_lock<std::mutex> hold(lock); done < tasks.size();) {
    const std::size_t seen = done;
    hold.unlock();
    progress(seen);
    hold.lock();
    finished.wait_for(hold, kProgressInterval, [&] { return done == tasks.size(); });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  progress(tasks.size());
  return results;
}

} // namespace mw
