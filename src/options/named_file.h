#pragma once

#include <cstdint>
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
NamedFile readNamedFile(const std::string& path);

} // namespace mw
