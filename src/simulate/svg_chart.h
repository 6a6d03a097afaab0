#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mw {

// A line chart: series of points over a shared x axis, each with an optional band around it
// (a low and a high value for every point), drawn as an SVG document of its own.
struct ChartSeries {
  std::string name;
  std::string color; // an SVG colour, "#1f77b4"
  std::vector<double> x;
  std::vector<double> y;
  // Empty, or as long as `y`.
  std::vector<double> low;
  std::vector<double> high;
};

struct Chart {
  std::string title;
  std::string xLabel;
  std::string yLabel;
  // Where the x axis is marked, and with what text.
  std::vector<std::pair<double, std::string>> xTicks;
  // The y axis runs from 0 to at least this (100 for shares in percent).
  double yAtLeast = 1;
  bool yInPercent = false;
  std::vector<ChartSeries> series;
};

// Each series is a group `<g class="series" data-name="NAME">` holding its band as a polygon
// of class "band" and its line as a polyline of class "line"; the legend names them.
std::string renderSvg(const Chart& chart);

// A colour for the i-th series, distinct for the first ten.
std::string seriesColor(std::size_t index);

} // namespace mw
