#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

struct ReplayFile {
  // Nothing when it could not be read; `error` says why.
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string error;
  // True when nothing is at the path at all, so that the name may be a link instead.
  bool missing = false;
};

// A file that should hold a replay, or a link to one: never more of it than that can be
// (replay_bounds::kMostFileBytes), whatever it is (a device that never ends, a huge or sparse
// file), so that a wrong name costs neither memory nor time.
ReplayFile readReplayFile(const std::string& path);

} // namespace mw
