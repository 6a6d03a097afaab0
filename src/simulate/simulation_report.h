#pragma once

#include "simulate/lever_sweep.h"
#include "simulate/match_result.h"
#include "simulate/match_statistics.h"

#include <ostream>
#include <string>
#include <vector>

namespace mw {

// A number with `decimals` digits after the point, the same on every platform and locale.
std::string fixedDecimals(double value, int decimals);

// The tables a run ends with: per strategy, its outcomes and how it stood wave by wave.
void printTables(std::ostream& out, const std::vector<MatchResult>& results,
                 const std::vector<StrategySummary>& summaries);

// summary.json: the settings and every figure of the tables, for other programs to read, and
// with levers what they came to ("levers").
void writeSummaryJson(std::ostream& out, const std::vector<MatchResult>& results,
                      const std::vector<StrategySummary>& summaries,
                      const SweepSummary* sweep = nullptr);

} // namespace mw
