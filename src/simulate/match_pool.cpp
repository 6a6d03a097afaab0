#include "simulate/match_pool.h"

#include "simulate/progress_bar.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace mw {
namespace {

// How often the progress line is written again, in seconds of the clock.
constexpr double kRefreshSeconds = 0.2;

// How long a strategy's match typically runs, in milliseconds on the development machine
// (30 waves and 5 minutes of the extra wave, one core): what matters is how they compare. The
// idle player loses within the first waves; the sensible player plays the longest.
struct TypicalLength {
  std::string_view strategy;
  double milliseconds;
};
constexpr std::array<TypicalLength, 4> kTypicalLengths = {
    {{"sensible", 340}, {"simple", 240}, {"merger", 220}, {"idle", 20}}};

double typicalLength(const std::string_view strategy) {
  for (const TypicalLength& length : kTypicalLengths) {
    if (length.strategy == strategy) {
      return length.milliseconds;
    }
  }
  // An unknown strategy goes first: it may be a long one.
  return 1e9;
}

// What each strategy's matches took so far, and so what the rest will take.
class TimeLeft {
public:
  explicit TimeLeft(const std::vector<MatchTask>& tasks) {
    for (const MatchTask& task : tasks) {
      ++tallies_[task.strategy].left;
    }
  }

  void played(const std::string_view strategy, const double seconds) {
    Tally& tally = tallies_[strategy];
    tally.seconds += seconds;
    ++tally.done;
    --tally.left;
  }

  // Seconds of work left, for one thread.
  double seconds() const {
    // Strategies not yet seen are reckoned by their typical length, at the pace of those seen.
    double seenSeconds = 0;
    double seenTypical = 0;
    for (const auto& [strategy, tally] : tallies_) {
      seenSeconds += tally.seconds;
      seenTypical += typicalLength(strategy) * static_cast<double>(tally.done);
    }
    const double pace = seenTypical > 0 ? seenSeconds / seenTypical : 0;
    double left = 0;
    for (const auto& [strategy, tally] : tallies_) {
      const double each = tally.done > 0 ? tally.seconds / static_cast<double>(tally.done)
                                         : typicalLength(strategy) * pace;
      left += each * static_cast<double>(tally.left);
    }
    return left;
  }

private:
  struct Tally {
    double seconds = 0;
    std::size_t done = 0;
    std::size_t left = 0;
  };
  std::map<std::string_view, Tally> tallies_;
};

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

std::vector<MatchResult> playMatches(const std::vector<MatchTask>& tasks, const std::size_t threads,
                                     const MatchPoolParts& parts, std::ostream& progress) {
  const std::vector<std::size_t> order = handOutOrder(tasks);
  const std::size_t workers = std::max<std::size_t>(1, std::min(threads, tasks.size()));
  std::vector<MatchResult> results(tasks.size());
  ProgressBar bar(progress, tasks.size());
  const double start = parts.clock();
  std::mutex shown;
  std::size_t done = 0;
  double lastShown = start;
  TimeLeft left(tasks);
  bar.show(0, 0);
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t n = next++; n < order.size(); n = next++) {
      const MatchTask& task = tasks[order[n]];
      const double began = parts.clock();
      results[order[n]] = parts.play(task);
      const std::lock_guard<std::mutex> lock(shown);
      const double now = parts.clock();
      left.played(task.strategy, now - began);
      ++done;
      if (now - lastShown >= kRefreshSeconds && done < tasks.size()) {
        bar.show(done, now - start, left.seconds() / static_cast<double>(workers));
        lastShown = now;
      }
    }
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < workers && t < tasks.size(); ++t) {
    pool.emplace_back(work);
  }
  for (std::thread& worker : pool) {
    worker.join();
  }
  bar.finish(done, parts.clock() - start);
  return results;
}

} // namespace mw
