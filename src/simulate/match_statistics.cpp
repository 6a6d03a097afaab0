/*
 * Condenses finished matches into one summary per strategy. summarise groups the results by
 * strategy name, summariseOne takes the spreads over whole matches, and atWave does the same for
 * one wave over the matches that reached it. The groups hold pointers into the caller's results,
 * so the records are not copied and must stay put until summarise returns.
 */
#include "simulate/match_statistics.h"

#include "simulate/strategy.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// Ranks count from 1, hence the minus one: of 5 values, fraction 0.5 gives ceil(2.5) = 3 and so
// index 2, and 0.9 gives index 4. The vector must be sorted and not empty, since size() - 1 would
// wrap around.
double valueAtRank(const std::vector<double>& sorted, const double fraction) {
  const double rank = std::ceil(fraction * static_cast<double>(sorted.size()));
  const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

// One figure of each match, or of each wave sample.
template <class Row>
Spread spreadOver(const std::vector<const Row*>& rows, double (*figure)(const Row&)) {
  std::vector<double> values;
  for (const Row* row : rows) {
    values.push_back(figure(*row));
  }
  return spreadOf(std::move(values));
}

// Needs at least one match in `standing`, each with a sample for `wave`; summariseOne picks them
// that way, so n is not zero.
StrategySummary::AtWave atWave(const std::vector<const MatchResult*>& standing,
                               const std::size_t matches, const std::size_t wave) {
  StrategySummary::AtWave at;
  at.aliveShare = static_cast<double>(standing.size()) / static_cast<double>(matches);
  std::vector<const WaveSample*> samples;
  double lost = 0;
  for (const MatchResult* m : standing) {
    const WaveSample& s = m->waves[wave];
    samples.push_back(&s);
    // The next wave's opening hit points close this wave. In the last wave reached the final hit
    // points do, floored at 0: a wave begun at 20 in a match that ends at -5 counts 20 lost, not
    // 25.
    const std::int32_t after =
        wave + 1 < m->waves.size() ? m->waves[wave + 1].hitPoints : std::max(m->hitPoints, 0);
    lost += s.hitPoints - after;
    for (std::size_t t = 0; t < kTowerTiers; ++t) {
      at.meanTowersByTier[t] += s.towersByTier[t];
    }
  }
  const double n = static_cast<double>(standing.size());
  at.hitPointsLost = lost / n;
  for (double& towers : at.meanTowersByTier) {
    towers /= n;
  }
  at.hitPoints =
      spreadOver<WaveSample>(samples, [](const WaveSample& w) -> double { return w.hitPoints; });
  at.gold = spreadOver<WaveSample>(samples, [](const WaveSample& w) -> double { return w.gold; });
  at.mana = spreadOver<WaveSample>(samples, [](const WaveSample& w) -> double { return w.mana; });
  at.towerDamagePerSecond = spreadOver<WaveSample>(
      samples, [](const WaveSample& w) -> double { return w.towerDamagePerSecond; });
  return at;
}

StrategySummary summariseOne(const std::string_view strategy,
                             const std::vector<const MatchResult*>& matches) {
  StrategySummary s;
  s.strategy = std::string(strategy);
  s.matches = matches.size();
  s.wave = spreadOver<MatchResult>(matches, [](const MatchResult& m) -> double { return m.wave; });
  s.score =
      spreadOver<MatchResult>(matches, [](const MatchResult& m) -> double { return m.score; });
  s.gems = spreadOver<MatchResult>(matches, [](const MatchResult& m) -> double { return m.gems; });
  s.kills =
      spreadOver<MatchResult>(matches, [](const MatchResult& m) -> double { return m.kills; });
  std::size_t cleared = 0;
  std::size_t furthest = 0;
  for (const MatchResult* m : matches) {
    cleared += m->cleared ? 1 : 0;
    furthest = std::max(furthest, m->waves.size());
  }
  s.clearedShare = static_cast<double>(cleared) / static_cast<double>(matches.size());
  // `furthest` is the longest list of samples, so at least one match stands at each wave visited
  // here.
  for (std::size_t wave = 0; wave < furthest; ++wave) {
    std::vector<const MatchResult*> standing;
    for (const MatchResult* m : matches) {
      if (m->waves.size() > wave) {
        standing.push_back(m);
      }
    }
    s.waves.push_back(atWave(standing, matches.size(), wave));
  }
  return s;
}

} // namespace

Spread spreadOf(std::vector<double> values) {
  if (values.empty()) {
    return {};
  }
  std::sort(values.begin(), values.end());
  return {valueAtRank(values, 0.1), valueAtRank(values, 0.5), valueAtRank(values, 0.9)};
}

std::vector<StrategySummary> summarise(const std::vector<MatchResult>& results) {
  std::vector<StrategySummary> summaries;
  for (const std::string_view name : strategyNames()) {
    std::vector<const MatchResult*> matches;
    for (const MatchResult& r : results) {
      if (r.strategy == name) {
        matches.push_back(&r);
      }
    }
    // A strategy without results gets no summary, which also keeps summariseOne from dividing by
    // zero.
    if (!matches.empty()) {
      summaries.push_back(summariseOne(name, matches));
    }
  }
  return summaries;
}

} // namespace mw
