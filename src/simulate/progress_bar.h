#pragma once

#include <cstddef>
#include <ostream>

namespace mw {

// One line on a terminal, rewritten in place: matches done, their rate and the time left.
class ProgressBar {
public:
  ProgressBar(std::ostream& out, std::size_t total) : out_(out), total_(total) {}

  // The time left reckoned from the rate of the matches done so far.
  void show(std::size_t done, double seconds);
  // The time left as the caller reckons it.
  void show(std::size_t done, double seconds, double secondsLeft);
  // The last state, and the end of the line.
  void finish(std::size_t done, double seconds);

private:
  void draw(std::size_t done, double seconds, double secondsLeft, bool last);

  std::ostream& out_;
  std::size_t total_;
};

} // namespace mw
