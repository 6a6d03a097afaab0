/*
 * Builds the plots of a report in memory from the strategy summaries and hands them back as pairs
 * of file name and SVG text; nothing is written to disk here. The charts over waves all start from
 * the same empty chart with the same x axis, then get their series from the summaries, and
 * renderSvg turns each finished chart into text. A wave's place in the `waves` vector decides its
 * x value throughout, so that vector has to be in wave order without gaps.
 */
#include "simulate/simulation_plots.h"

#include "simulate/svg_chart.h"

namespace mw {
namespace {

// Counted from 0, so the extra wave is drawn at x = 31, one step past wave 30.
constexpr std::size_t kExtraWaveIndex = 30;

Chart overWaves(std::string title, std::string yLabel) {
  Chart chart;
  chart.title = std::move(title);
  chart.xLabel = "wave (X: the extra wave)";
  chart.yLabel = std::move(yLabel);
  for (const int wave : {1, 5, 10, 15, 20, 25, 30}) {
    chart.xTicks.emplace_back(wave, std::to_string(wave));
  }
  chart.xTicks.emplace_back(kExtraWaveIndex + 1, "X");
  return chart;
}

using Figure = Spread StrategySummary::AtWave::*;

// The member pointer picks which Spread of a wave is drawn, so one function serves gold, hit
// points and tower damage. A line ends at the last wave its own summary holds, so lines can differ
// in length.
Chart spreadChart(const std::vector<StrategySummary>& summaries, std::string title,
                  std::string yLabel, const Figure figure) {
  Chart chart = overWaves(std::move(title), std::move(yLabel));
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    ChartSeries series{summaries[i].strategy, seriesColor(i), {}, {}, {}, {}};
    for (std::size_t w = 0; w < summaries[i].waves.size(); ++w) {
      const Spread& s = summaries[i].waves[w].*figure;
      series.x.push_back(static_cast<double>(w + 1));
      series.y.push_back(s.median);
      series.low.push_back(s.p10);
      series.high.push_back(s.p90);
    }
    chart.series.push_back(std::move(series));
  }
  return chart;
}

Chart survivalChart(const std::vector<StrategySummary>& summaries) {
  Chart chart = overWaves("Matches still standing as each wave begins", "matches standing");
  // A percent axis is not rounded up when drawn, so its top stays at 100 as long as no share
  // exceeds 1.
  chart.yAtLeast = 100;
  chart.yInPercent = true;
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    ChartSeries series{summaries[i].strategy, seriesColor(i), {}, {}, {}, {}};
    // Past the furthest wave reached, nobody stands.
    for (std::size_t w = 0; w <= kExtraWaveIndex; ++w) {
      // `waves` may hold fewer than 31 entries, so this test also guards the read below. A share
      // of 0.42 is plotted as 42.
      const bool reached = w < summaries[i].waves.size();
      series.x.push_back(static_cast<double>(w + 1));
      series.y.push_back(reached ? summaries[i].waves[w].aliveShare * 100 : 0);
    }
    chart.series.push_back(std::move(series));
  }
  return chart;
}

Chart towersChart(const StrategySummary& summary) {
  Chart chart =
      overWaves("Towers by tier, " + summary.strategy + " (mean as each wave begins)", "towers");
  for (std::size_t t = 0; t < kTowerTiers; ++t) {
    // The colour follows the tier, not the strategy, so a tier looks the same in the chart of each
    // strategy.
    ChartSeries series{"tier " + std::to_string(t + 1), seriesColor(t), {}, {}, {}, {}};
    for (std::size_t w = 0; w < summary.waves.size(); ++w) {
      series.x.push_back(static_cast<double>(w + 1));
      series.y.push_back(summary.waves[w].meanTowersByTier[t]);
    }
    chart.series.push_back(std::move(series));
  }
  return chart;
}

} // namespace

std::vector<std::pair<std::string, std::string>>
reportPlots(const std::vector<StrategySummary>& summaries) {
  std::vector<std::pair<std::string, std::string>> plots = {
      {"survival.svg", renderSvg(survivalChart(summaries))},
      {"gold.svg", renderSvg(spreadChart(summaries,
                                         "Gold as each wave begins (median, p10-p90, of the "
                                         "matches standing)",
                                         "gold", &StrategySummary::AtWave::gold))},
      {"hit_points.svg", renderSvg(spreadChart(summaries,
                                               "Hit points as each wave begins (median, "
                                               "p10-p90, of the matches standing)",
                                               "hit points", &StrategySummary::AtWave::hitPoints))},
      {"tower_dps.svg",
       renderSvg(spreadChart(summaries,
                             "Damage per second of all towers as each wave begins (median, "
                             "p10-p90)",
                             "damage per second", &StrategySummary::AtWave::towerDamagePerSecond))},
  };
  for (const StrategySummary& s : summaries) {
    plots.emplace_back("towers_" + s.strategy + ".svg", renderSvg(towersChart(s)));
  }
  return plots;
}

} // namespace mw
