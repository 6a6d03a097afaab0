/*
 * Draws the progress of a batch as one text line that overwrites itself. Both forms of show and
 * finish pass their numbers to draw, which builds the whole line and flushes it, so the only state
 * is the stream and the total.
 */
#include "simulate/progress_bar.h"

#include "simulate/simulation_report.h"

#include <cmath>
#include <string>

namespace mw {
namespace {

constexpr std::size_t kBarWidth = 30;

// Rounds to whole seconds and takes a negative time as zero. Minutes are not carried into hours:
// 3725 s gives 62:05.
std::string clock(const double seconds) {
  const auto whole = static_cast<long long>(std::llround(std::max(seconds, 0.0)));
  const long long minutes = whole / 60;
  const long long rest = whole % 60;
  return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

} // namespace

void ProgressBar::show(const std::size_t done, const double seconds) {
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  draw(done, seconds, rate > 0 ? static_cast<double>(total_ - done) / rate : -1, false);
}

void ProgressBar::show(const std::size_t done, const double seconds, const double secondsLeft) {
  draw(done, seconds, done > 0 ? secondsLeft : -1, false);
}

void ProgressBar::finish(const std::size_t done, const double seconds) {
  draw(done, seconds, 0, true);
}

// A negative time left is one not yet known.
void ProgressBar::draw(const std::size_t done, const double seconds, const double secondsLeft,
                       const bool last) {
  // Whole division rounds down, so 50 of 200 fills 7 of the 30 places. A total of zero draws a
  // full bar instead of dividing by it.
  const std::size_t filled = total_ == 0 ? kBarWidth : done * kBarWidth / total_;
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  std::string line = "\r[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') +
                     "] " + std::to_string(done) + "/" + std::to_string(total_) + " matches, " +
                     fixedDecimals(rate, 1) + " a second, ";
  if (last) {
    line += "done in " + clock(seconds) + "\n";
  } else if (secondsLeft >= 0) {
    line += clock(secondsLeft) + " left   ";
  } else {
    line += "starting   ";
  }
  out_ << line << std::flush;
}

} // namespace mw
