#pragma once

#include "simulate/match_result.h"
#include "simulate/match_statistics.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mw {

// How a strategy fared at one combination of lever values.
struct SweepPoint {
  std::string strategy;
  LeverValues levers;
  std::size_t matches = 0;
  double clearedShare = 0;
  Spread wave;
  // From the hit points as wave 1 began to those left at the end.
  Spread hitPointsLost;
};

// How a strategy fared against one varied lever, its matches at each value pooled over the
// other levers' values. The clear rate's band spans the clear rates of those combinations
// (p10 to p90); with one lever varied it is the line itself.
struct SweepCurve {
  std::string lever;
  std::string strategy;
  std::vector<double> values;
  std::vector<Spread> clearedPercent;
  std::vector<Spread> wave;
  std::vector<Spread> hitPointsLost;
};

// What a run with levers adds to the report, computed from results.csv's rows alone.
struct SweepSummary {
  // Every lever column, and those with more than one value among the rows.
  std::vector<std::string> columns;
  std::vector<std::string> varied;
  // By strategy, then by lever values from the lowest.
  std::vector<SweepPoint> points;
  // By varied lever, then by strategy.
  std::vector<SweepCurve> curves;
};

SweepSummary summariseSweep(const std::vector<MatchResult>& results,
                            const std::vector<std::string>& columns);

// The table of every combination, for each strategy.
void printSweepTable(std::ostream& out, const SweepSummary& sweep);
// The value of summary.json's "levers".
void writeSweepJson(std::ostream& out, const SweepSummary& sweep);
// For each varied lever NAME: clear_rate_by_NAME.svg, wave_by_NAME.svg and
// hit_points_lost_by_NAME.svg, a series per strategy over the lever's values.
std::vector<std::pair<std::string, std::string>> sweepPlots(const SweepSummary& sweep);

} // namespace mw
