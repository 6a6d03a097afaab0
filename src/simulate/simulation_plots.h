#pragma once

#include "simulate/match_statistics.h"

#include <string>
#include <utility>
#include <vector>

namespace mw {

// The plots of a report, each an SVG document with the file name it is written to:
// survival.svg (share of matches standing as each wave begins), gold.svg, hit_points.svg and
// tower_dps.svg (medians over the waves with their p10-p90 bands), and towers_NAME.svg for
// each strategy (its towers by tier over the waves).
std::vector<std::pair<std::string, std::string>>
reportPlots(const std::vector<StrategySummary>& summaries);

} // namespace mw
