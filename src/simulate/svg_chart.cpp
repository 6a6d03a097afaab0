/*
 * Draws a chart as SVG text by appending elements to one string. The range of the data and ticks
 * is worked out first as a Frame, and the axes, grid, bands and lines all place their points
 * through it, so they agree on the scale. Later elements paint over earlier ones, which fixes the
 * order: background, title, axes and grid, then the series.
 */
#include "simulate/svg_chart.h"

#include "simulate/simulation_report.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mw {
namespace {

// Sizes are in SVG user units. The margins leave a plot area from x = 80 to 690 and y = 50 to 440;
// the wide right margin holds the legend.
constexpr double kWidth = 860;
constexpr double kHeight = 500;
constexpr double kLeft = 80;
constexpr double kRight = 170;
constexpr double kTop = 50;
constexpr double kBottom = 60;
constexpr int kYTicks = 5;

// Works character by character, so the ampersand of an inserted entity is not escaped again. The
// quote is covered because names also go into double-quoted attributes.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// Coordinates need a point as decimal sign whatever the locale, since a comma separates x from y
// in a point list.
std::string number(const double v) {
  return fixedDecimals(v, 1);
}

// A round step that splits [0, top] into about kYTicks parts.
double tickStep(const double top) {
  // `top` must be above zero for the logarithm. For 870 the rough step is 174 and the magnitude
  // 100, so 1 is too small and 2 gives a step of 200.
  const double rough = top / kYTicks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double nice : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (nice * magnitude >= rough) {
      return nice * magnitude;
    }
  }
  // Reached only if rounding in the logarithm leaves the magnitude a little too small.
  return 10 * magnitude;
}

struct Frame {
  double xMin;
  double xMax;
  double yMax;
  double px(const double x) const {
    // With a single x value the span would be zero; 1 avoids dividing by it and puts the point on
    // the left edge.
    const double span = xMax > xMin ? xMax - xMin : 1;
    return kLeft + (x - xMin) / span * (kWidth - kLeft - kRight);
  }
  double py(const double y) const {
    // SVG's y grows downwards, so values are subtracted from the bottom: 0 lands at 440 and yMax
    // at 50. yMax must not be zero.
    return kHeight - kBottom - y / yMax * (kHeight - kTop - kBottom);
  }
};

Frame frameFor(const Chart& chart) {
  // The tiny floor keeps yMax above zero even for a chart of zeros, as both py and tickStep need.
  // The x range 0 to 1 stands only until the first point replaces it.
  Frame f{0, 1, std::max(chart.yAtLeast, 1e-9)};
  bool first = true;
  for (const ChartSeries& s : chart.series) {
    for (std::size_t i = 0; i < s.x.size(); ++i) {
      f.xMin = first ? s.x[i] : std::min(f.xMin, s.x[i]);
      f.xMax = first ? s.x[i] : std::max(f.xMax, s.x[i]);
      first = false;
      f.yMax = std::max(f.yMax, s.y[i]);
      if (!s.high.empty()) {
        f.yMax = std::max(f.yMax, s.high[i]);
      }
    }
  }
  // Ticks can widen the range but not narrow it, so each label falls inside the plot even where no
  // series reaches.
  for (const auto& tick : chart.xTicks) {
    f.xMin = std::min(f.xMin, tick.first);
    f.xMax = std::max(f.xMax, tick.first);
  }
  // Rounding up to a whole step puts the highest grid line on the top edge: 870 with a step of 200
  // becomes 1000.
  if (!chart.yInPercent) {
    const double step = tickStep(f.yMax);
    f.yMax = std::ceil(f.yMax / step) * step;
  }
  return f;
}

void axes(std::string& svg, const Chart& chart, const Frame& f) {
  const double bottom = f.py(0);
  svg += "<g class=\"axes\" stroke=\"#444\" fill=\"none\">\n";
  svg += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(bottom) + "\" x2=\"" +
         number(kWidth - kRight) + "\" y2=\"" + number(bottom) + "\"/>\n";
  svg += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(kTop) + "\" x2=\"" + number(kLeft) +
         "\" y2=\"" + number(bottom) + "\"/>\n</g>\n";
  svg += "<g class=\"ticks\" font-size=\"12\" fill=\"#333\">\n";
  for (const auto& [x, label] : chart.xTicks) {
    svg += "<text x=\"" + number(f.px(x)) + "\" y=\"" + number(bottom + 18) +
           "\" text-anchor=\"middle\">" + escaped(label) + "</text>\n";
  }
  const double step = chart.yInPercent ? f.yMax / kYTicks : tickStep(f.yMax);
  // The small tolerance keeps the top line when rounding makes i * step land a hair above yMax.
  // Multiplying instead of adding up keeps the error from growing.
  for (int i = 0; i * step <= f.yMax * 1.0000001; ++i) {
    const double y = i * step;
    svg += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(f.py(y)) + "\" x2=\"" +
           number(kWidth - kRight) + "\" y2=\"" + number(f.py(y)) +
           "\" stroke=\"#ddd\"/>\n<text x=\"" + number(kLeft - 8) + "\" y=\"" +
           number(f.py(y) + 4) + "\" text-anchor=\"end\">" + fixedDecimals(y, step < 1 ? 2 : 0) +
           (chart.yInPercent ? " %" : "") + "</text>\n";
  }
  svg += "</g>\n";
  svg += "<text x=\"" + number((kLeft + kWidth - kRight) / 2) + "\" y=\"" + number(kHeight - 16) +
         "\" text-anchor=\"middle\" font-size=\"14\">" + escaped(chart.xLabel) + "</text>\n";
  svg += "<text transform=\"translate(22 " + number((kTop + kHeight - kBottom) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">" + escaped(chart.yLabel) +
         "</text>\n";
}

// Both vectors must have the same length, as `ys` is read at each index of `xs`.
std::string points(const std::vector<double>& xs, const std::vector<double>& ys, const Frame& f) {
  std::string out;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    out += i > 0 ? " " : "";
    out += number(f.px(xs[i])) + "," + number(f.py(ys[i]));
  }
  return out;
}

void seriesGroup(std::string& svg, const ChartSeries& s, const Frame& f, const std::size_t index) {
  svg += "<g class=\"series\" data-name=\"" + escaped(s.name) + "\">\n";
  if (!s.low.empty() && !s.x.empty()) {
    // Along the top of the band, then back along its bottom.
    std::vector<double> xs(s.x);
    std::vector<double> ys(s.high);
    // The test comes before the decrement, so the unsigned index runs down to 0 without wrapping.
    // For x values 1, 2, 3 the outline visits 1, 2, 3, 3, 2, 1, and the polygon closes itself.
    for (std::size_t i = s.x.size(); i-- > 0;) {
      xs.push_back(s.x[i]);
      ys.push_back(s.low[i]);
    }
    svg += "<polygon class=\"band\" points=\"" + points(xs, ys, f) + "\" fill=\"" + s.color +
           "\" fill-opacity=\"0.18\" stroke=\"none\"/>\n";
  }
  svg += "<polyline class=\"line\" points=\"" + points(s.x, s.y, f) + "\" fill=\"none\" stroke=\"" +
         s.color + "\" stroke-width=\"2.5\"/>\n";
  // Legend rows are 24 apart, starting at y = 60, then 84, then 108.
  const double legendY = kTop + 10 + 24 * static_cast<double>(index);
  svg += "<line x1=\"" + number(kWidth - kRight + 16) + "\" y1=\"" + number(legendY) + "\" x2=\"" +
         number(kWidth - kRight + 40) + "\" y2=\"" + number(legendY) + "\" stroke=\"" + s.color +
         "\" stroke-width=\"3\"/>\n";
  svg += "<text class=\"legend\" x=\"" + number(kWidth - kRight + 46) + "\" y=\"" +
         number(legendY + 4) + "\" font-size=\"13\">" + escaped(s.name) + "</text>\n";
  svg += "</g>\n";
}

} // namespace

std::string seriesColor(const std::size_t index) {
  constexpr std::array<const char*, 10> kColors = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                                   "#9467bd", "#8c564b", "#e377c2", "#7f7f7f",
                                                   "#bcbd22", "#17becf"};
  // Index 10 starts again with the first colour.
  return kColors[index % kColors.size()];
}

std::string renderSvg(const Chart& chart) {
  const Frame f = frameFor(chart);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" +
         number(kHeight) + "\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) +
         "\" font-family=\"sans-serif\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + number(kLeft) + "\" y=\"30\" font-size=\"18\">" + escaped(chart.title) +
         "</text>\n";
  axes(svg, chart, f);
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    seriesGroup(svg, chart.series[i], f, i);
  }
  svg += "</svg>\n";
  return svg;
}

} // namespace mw
