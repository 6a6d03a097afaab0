#pragma once

#include <string>
#include <vector>

namespace mw {

// Development log lines written by the game; the drivers decide where they go.
class DebugLog {
public:
  void write(std::string line) { lines_.push_back(std::move(line)); }
  // Everything written since the previous call.
  std::vector<std::string> drain() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }

private:
  std::vector<std::string> lines_;
};

} // namespace mw
