#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace mw {

// Files a person names (on a command line, or dropped on the window) may be anything: missing,
// a folder, a file the system refuses. Each such problem is said in the same words everywhere.

// Why the file at `path` cannot be opened for reading ("no such file", "it is a folder",
// "permission denied", ...), or "" when it can.
std::string whyUnopenable(const std::string& path);

// A whole file's bytes, or why not.
struct NamedFile {
  std::vector<std::uint8_t> bytes;
  // Empty when the bytes were read.
  std::string problem;
  // Nothing has the name, which may then mean something else (a replay link).
  bool missing = false;
};
// Never more than `mostBytes` of it, whatever it is (a device that never ends, a huge or sparse
// file): past that the problem is "too large: ...", so that a wrong name costs neither memory
// nor time.
NamedFile readNamedFile(const std::string& path,
                        std::size_t mostBytes = std::numeric_limits<std::size_t>::max() - 1);

} // namespace mw
