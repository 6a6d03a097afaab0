/*
 * Reads a named file within a size limit and hands on either its bytes or a message.
 */
#include "replay/replay_file.h"

#include "files/named_file.h"
#include "replay/replay_bounds.h"

namespace mw {

ReplayFile readReplayFile(const std::string& path) {
  constexpr std::size_t kMost = replay_bounds::kMostFileBytes;
  NamedFile named = readNamedFile(path, kMost);
  ReplayFile read;
  read.missing = named.missing;
  if (named.problem.empty()) {
    read.bytes = std::move(named.bytes);
  } else if (named.problem.starts_with("too large")) {
    // This branch goes by the wording of the problem, so both must change together.
    read.error = named.problem + ", and no replay or link to one is that large";
  } else {
    read.error = named.problem;
  }
  return read;
}

} // namespace mw
