#pragma once

#include "simulate/match_result.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mw {

// results.csv: a header, then one row per match with its settings, the balance levers it was
// played with (a column for each of `leverColumns`, after the settings; none in a run of
// Normal), its outcome and, in columns holding a list (values separated by ';'), where it
// stood at the start of every wave it reached. Floats are written as the shortest text that
// reads back as the same float, so a file read and written again is the same file.
void writeResults(std::ostream& out, const std::vector<MatchResult>& results,
                  const std::vector<std::string>& leverColumns);
// The lever columns of the first result's levers.
void writeResults(std::ostream& out, const std::vector<MatchResult>& results);

// Reads a file that writeResults wrote, and the names of its lever columns into
// `leverColumns` when given. Nothing, and the reason in `error` (naming `source` and the
// line), when it is not such a file.
std::optional<std::vector<MatchResult>>
readResults(std::istream& in, const std::string& source, std::string& error,
            std::vector<std::string>* leverColumns = nullptr);

} // namespace mw
