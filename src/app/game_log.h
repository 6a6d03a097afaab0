#pragma once

#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>

namespace mw {

class SqliteStore;

// Where a windowed game's development lines go, so that players see none of them: a file beside
// the progress store, started anew every run with the last runs' files kept beside it
// (mergewave.log.1 the run before, up to .4), or standard error when asked to be verbose. With
// progress only in memory and no verbosity, nowhere.
class GameLog {
public:
  GameLog(const SqliteStore& store, bool verbose, std::ostream& err);

  std::ostream& stream() { return *out_; }
  // The file the lines go to, if any.
  const std::optional<std::string>& path() const { return path_; }

  static constexpr const char* kFileName = "mergewave.log";
  // This run's log and the four before it.
  static constexpr int kKeptRuns = 5;

private:
  std::ofstream file_;
  std::ostream nowhere_{nullptr};
  std::ostream* out_ = &nowhere_;
  std::optional<std::string> path_;
};

} // namespace mw
