/*
 * Sums up simulated matches by the lever values they were played with, and writes the summary as a
 * text table, JSON and SVG charts. `summariseSweep` finds which levers really varied, then builds
 * one point per strategy and combination of values, and from those one curve per varied lever and
 * strategy. The writers work from that summary alone. Throughout, a match's lever values must
 * stand in the same order as the column names, because they are matched by index.
 */
#include "simulate/lever_sweep.h"

#include "engine/number_format.h"
#include "simulate/lever_options.h"
#include "simulate/simulation_report.h"
#include "simulate/strategy.h"
#include "simulate/svg_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace mw {
namespace {

double valueOf(const LeverValue& v) {
  return v.isFloat ? static_cast<double>(v.fraction) : static_cast<double>(v.whole);
}

std::string valueText(const LeverValue& v) {
  return v.isFloat ? formatShortestFloat(v.fraction) : std::to_string(v.whole);
}

// Counts from the first wave's record to the end of the match, with an end below zero taken as
// zero: 20 at first and -3 at the end is 20 lost. A match without waves lost nothing.
double hitPointsLost(const MatchResult& r) {
  return r.waves.empty() ? 0 : r.waves.front().hitPoints - std::max(r.hitPoints, 0);
}

// Needs at least one match, for `front()` and for the share. All of them must share strategy and
// levers, since these are taken from the first.
SweepPoint pointOf(const std::vector<const MatchResult*>& matches) {
  SweepPoint p;
  p.strategy = matches.front()->strategy;
  p.levers = matches.front()->levers;
  p.matches = matches.size();
  std::vector<double> waves;
  std::vector<double> lost;
  std::size_t cleared = 0;
  for (const MatchResult* m : matches) {
    cleared += m->cleared ? 1 : 0;
    waves.push_back(m->wave);
    lost.push_back(hitPointsLost(*m));
  }
  p.clearedShare = static_cast<double>(cleared) / static_cast<double>(matches.size());
  p.wave = spreadOf(std::move(waves));
  p.hitPointsLost = spreadOf(std::move(lost));
  return p;
}

// Follows one lever for one strategy, pooling the matches over whatever values the other levers
// had.
SweepCurve curveOf(const std::vector<MatchResult>& results, const std::vector<SweepPoint>& points,
                   const std::string& strategy, const std::size_t column,
                   const std::string& lever) {
  SweepCurve curve;
  curve.lever = lever;
  curve.strategy = strategy;
  std::vector<double> values;
  for (const MatchResult& r : results) {
    if (r.strategy == strategy) {
      values.push_back(valueOf(r.levers[column]));
    }
  }
  // `unique` drops only neighbouring equals, so the values have to be sorted first; the curve then
  // also runs from low to high.
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  for (const double value : values) {
    std::vector<double> waves;
    std::vector<double> lost;
    std::size_t matches = 0;
    std::size_t cleared = 0;
    for (const MatchResult& r : results) {
      // Exact comparison works here, because `value` came out of the same conversion of these same
      // results. It also means at least one match is found, so the division below is never by
      // zero.
      if (r.strategy == strategy && valueOf(r.levers[column]) == value) {
        ++matches;
        cleared += r.cleared ? 1 : 0;
        waves.push_back(r.wave);
        lost.push_back(hitPointsLost(r));
      }
    }
    // One clear rate per combination of the other levers' values, so the band shows how much those
    // levers matter and not how single matches differ.
    std::vector<double> rates;
    for (const SweepPoint& p : points) {
      if (p.strategy == strategy && valueOf(p.levers[column]) == value) {
        rates.push_back(p.clearedShare * 100);
      }
    }
    Spread rate = spreadOf(std::move(rates));
    // The middle line is the rate over all pooled matches, not the median of the points. With 1 of
    // 2 cleared at one point and 8 of 8 at another it is 90, although the points stand at 50 and
    // 100.
    rate.median = static_cast<double>(cleared) * 100 / static_cast<double>(matches);
    curve.values.push_back(value);
    curve.clearedPercent.push_back(rate);
    curve.wave.push_back(spreadOf(std::move(waves)));
    curve.hitPointsLost.push_back(spreadOf(std::move(lost)));
  }
  return curve;
}

// Unlike a padded left column, full text gets no extra space, so callers choose widths that
// include the gap.
std::string padLeft(std::string text, const std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string spreadCells(const Spread& s) {
  return fixedDecimals(s.p10, 0) + "/" + fixedDecimals(s.median, 0) + "/" + fixedDecimals(s.p90, 0);
}

// The shortest text that reads back as the same double.
std::string shortest(const double value) {
  // The shortest form of a double takes at most 24 characters, so 32 leave room.
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc{} ? std::string(buffer.data(), end) : "0";
}

void spreadJson(std::ostream& out, const char* name, const Spread& s) {
  out << '"' << name << "\": {\"p10\": " << shortest(s.p10)
      << ", \"median\": " << shortest(s.median) << ", \"p90\": " << shortest(s.p90) << '}';
}

using Figure = std::vector<Spread> SweepCurve::*;

// `figure` picks which of a curve's lists of spreads is drawn, so one function serves all three
// charts of a lever.
Chart curveChart(const SweepSummary& sweep, const std::string& lever, std::string title,
                 std::string yLabel, const Figure figure) {
  Chart chart;
  chart.title = std::move(title);
  chart.xLabel = lever;
  chart.yLabel = std::move(yLabel);
  std::size_t index = 0;
  for (const SweepCurve& curve : sweep.curves) {
    if (curve.lever != lever) {
      continue;
    }
    if (chart.xTicks.empty()) {
      for (const double v : curve.values) {
        // Lever fractions were widened from float. Going back to float gives the short text again,
        // 0.1 and not 0.10000000149011612.
        chart.xTicks.emplace_back(v, formatShortestFloat(static_cast<float>(v)));
      }
    }
    // The colour index counts only the curves of this lever. As every lever has its curves for the
    // same strategies in the same order, a strategy keeps its index from chart to chart.
    ChartSeries series{curve.strategy, seriesColor(index++), curve.values, {}, {}, {}};
    for (const Spread& s : curve.*figure) {
      series.y.push_back(s.median);
      series.low.push_back(s.p10);
      series.high.push_back(s.p90);
    }
    chart.series.push_back(std::move(series));
  }
  return chart;
}

} // namespace

SweepSummary summariseSweep(const std::vector<MatchResult>& results,
                            const std::vector<std::string>& columns) {
  SweepSummary sweep;
  sweep.columns = columns;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (const MatchResult& r : results) {
      // One result that differs from the first is enough, and the `break` keeps the column from
      // being listed twice. A lever given several values that all matches share does not count as
      // varied.
      if (!(r.levers[c] == results.front().levers[c])) {
        sweep.varied.push_back(columns[c]);
        break;
      }
    }
  }
  for (const std::string_view strategy : strategyNames()) {
    // Groups the strategy's matches by their place in `order`, which holds each combination once,
    // in the order first met. The pointers lead into `results` and are not kept beyond this
    // function.
    std::map<std::size_t, std::vector<const MatchResult*>> byPoint;
    std::vector<LeverValues> order;
    for (const MatchResult& r : results) {
      if (r.strategy != strategy) {
        continue;
      }
      // A linear search, which needs only equality of the lever values.
      auto found = std::find(order.begin(), order.end(), r.levers);
      if (found == order.end()) {
        order.push_back(r.levers);
        found = order.end() - 1;
      }
      byPoint[static_cast<std::size_t>(found - order.begin())].push_back(&r);
    }
    std::vector<SweepPoint> points;
    for (const auto& [index, matches] : byPoint) {
      points.push_back(pointOf(matches));
    }
    // Sorts within one strategy only. The points of a strategy stay together, and
    // `printSweepTable` relies on that to print each heading once.
    std::sort(points.begin(), points.end(), [](const SweepPoint& a, const SweepPoint& b) {
      return leverValuesBefore(a.levers, b.levers);
    });
    sweep.points.insert(sweep.points.end(), points.begin(), points.end());
  }
  // Comes after all points are in place, since `curveOf` takes its bands from them.
  for (const std::string& lever : sweep.varied) {
    const auto column = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), lever) -
                                                 columns.begin());
    for (const std::string_view strategy : strategyNames()) {
      // A strategy without matches gets no curve, rather than one with no values.
      const bool played = std::any_of(results.begin(), results.end(),
                                      [&](const MatchResult& r) { return r.strategy == strategy; });
      if (played) {
        sweep.curves.push_back(
            curveOf(results, sweep.points, std::string(strategy), column, lever));
      }
    }
  }
  return sweep;
}

void printSweepTable(std::ostream& out, const SweepSummary& sweep) {
  out << "\nBy lever values (the tables above pool them all):\n";
  std::vector<std::size_t> widths;
  for (const std::string& name : sweep.columns) {
    // At least 6 characters for the values and 2 for the gap: a name of 2 letters gives a column
    // of 8, one of 10 letters a column of 12.
    widths.push_back(std::max<std::size_t>(name.size(), 6) + 2);
  }
  std::string strategy;
  for (const SweepPoint& p : sweep.points) {
    // A change of strategy starts a new block with its own headings; the empty starting name makes
    // the first point do so too.
    if (p.strategy != strategy) {
      strategy = p.strategy;
      out << '\n' << strategy << "\n";
      for (std::size_t c = 0; c < sweep.columns.size(); ++c) {
        out << padLeft(sweep.columns[c], widths[c]);
      }
      out << "  matches  cleared  waves p10/median/p90  hit points lost p10/median/p90\n";
    }
    for (std::size_t c = 0; c < p.levers.size(); ++c) {
      out << padLeft(valueText(p.levers[c]), widths[c]);
    }
    // The widths 9, 9, 22 and 32 are the lengths of the headings printed above, leading spaces
    // included. A heading that changes needs its width changed here.
    out << padLeft(std::to_string(p.matches), 9)
        << padLeft(fixedDecimals(p.clearedShare * 100, 1) + " %", 9)
        << padLeft(spreadCells(p.wave), 22) << padLeft(spreadCells(p.hitPointsLost), 32) << '\n';
  }
}

// Writes a single JSON object without a line break after it, so the caller decides what follows.
void writeSweepJson(std::ostream& out, const SweepSummary& sweep) {
  const auto names = [&out](const std::vector<std::string>& list) {
    out << '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      out << (i > 0 ? ", " : "") << '"' << list[i] << '"';
    }
    out << ']';
  };
  out << "{\"columns\": ";
  names(sweep.columns);
  out << ", \"varied\": ";
  names(sweep.varied);
  out << ",\n    \"points\": [";
  for (std::size_t i = 0; i < sweep.points.size(); ++i) {
    const SweepPoint& p = sweep.points[i];
    out << (i > 0 ? "," : "") << "\n      {\"strategy\": \"" << p.strategy << "\", \"levers\": {";
    for (std::size_t c = 0; c < p.levers.size(); ++c) {
      // Values go in without quotes, as JSON numbers, keyed by lever name.
      out << (c > 0 ? ", " : "") << '"' << p.levers[c].name << "\": " << valueText(p.levers[c]);
    }
    out << "}, \"matches\": " << p.matches << ", \"cleared_share\": " << shortest(p.clearedShare)
        << ", ";
    spreadJson(out, "wave", p.wave);
    out << ", ";
    spreadJson(out, "hit_points_lost", p.hitPointsLost);
    out << '}';
  }
  out << "\n    ]}";
}

// Returns pairs of file name and SVG text, three for each varied lever, and leaves writing them to
// the caller. When nothing varied the list is empty.
std::vector<std::pair<std::string, std::string>> sweepPlots(const SweepSummary& sweep) {
  std::vector<std::pair<std::string, std::string>> plots;
  for (const std::string& lever : sweep.varied) {
    Chart cleared =
        curveChart(sweep, lever, "Matches that cleared the last wave, by " + lever,
                   "cleared (band: over the other levers' values)", &SweepCurve::clearedPercent);
    cleared.yAtLeast = 100;
    cleared.yInPercent = true;
    plots.emplace_back("clear_rate_by_" + lever + ".svg", renderSvg(cleared));
    plots.emplace_back(
        "wave_by_" + lever + ".svg",
        renderSvg(curveChart(sweep, lever, "Wave reached, by " + lever + " (median, p10-p90)",
                             "wave reached (31: the extra wave)", &SweepCurve::wave)));
    plots.emplace_back(
        "hit_points_lost_by_" + lever + ".svg",
        renderSvg(curveChart(sweep, lever, "Hit points lost, by " + lever + " (median, p10-p90)",
                             "hit points lost in the match", &SweepCurve::hitPointsLost)));
  }
  return plots;
}

} // namespace mw
