#include "simulate/match_pool.h"

#include "simulate/progress_bar.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace mw {
namespace {

// How often the progress line is written again, in seconds of the clock.
constexpr double kRefreshSeconds = 0.2;

} // namespace

std::vector<std::size_t> mixedOrder(const std::vector<MatchTask>& tasks) {
  std::vector<std::string_view> strategies;
  std::vector<std::vector<std::size_t>> byStrategy;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const auto known = std::find(strategies.begin(), strategies.end(), tasks[i].strategy);
    const auto at = static_cast<std::size_t>(known - strategies.begin());
    if (known == strategies.end()) {
      strategies.push_back(tasks[i].strategy);
      byStrategy.emplace_back();
    }
    byStrategy[at].push_back(i);
  }
  std::vector<std::size_t> order;
  order.reserve(tasks.size());
  for (std::size_t round = 0; order.size() < tasks.size(); ++round) {
    for (const std::vector<std::size_t>& ones : byStrategy) {
      if (round < ones.size()) {
        order.push_back(ones[round]);
      }
    }
  }
  return order;
}

std::vector<MatchResult> playMatches(const std::vector<MatchTask>& tasks, const std::size_t threads,
                                     const MatchPoolParts& parts, std::ostream& progress) {
  const std::vector<std::size_t> order = mixedOrder(tasks);
  std::vector<MatchResult> results(tasks.size());
  ProgressBar bar(progress, tasks.size());
  const double start = parts.clock();
  std::mutex shown;
  std::size_t done = 0;
  double lastShown = start;
  bar.show(0, 0);
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t n = next++; n < order.size(); n = next++) {
      results[order[n]] = parts.play(tasks[order[n]]);
      const std::lock_guard<std::mutex> lock(shown);
      ++done;
      const double now = parts.clock();
      if (now - lastShown >= kRefreshSeconds && done < tasks.size()) {
        bar.show(done, now - start);
        lastShown = now;
      }
    }
  };
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < std::min(threads, tasks.size()); ++t) {
    workers.emplace_back(work);
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  bar.finish(done, parts.clock() - start);
  return results;
}

} // namespace mw
