#include "replay/replay_file.h"

#include "replay/replay_bounds.h"

#include <filesystem>
#include <fstream>

namespace mw {

ReplayFile readReplayFile(const std::string& path) {
  namespace fs = std::filesystem;
  constexpr std::size_t kMost = replay_bounds::kMostFileBytes;
  const std::string tooLarge = "too large: more than " + std::to_string(kMost) +
                               " bytes, and no replay or link to one is that large";
  ReplayFile read;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    read.missing = true;
    read.error = "no such file";
    return read;
  }
  if (fs::is_directory(status)) {
    read.error = "cannot read it: it is a folder";
    return read;
  }
  // A regular file says its size; what it says of itself (a sparse one too) is enough.
  const bool regular = fs::is_regular_file(status);
  const std::uintmax_t size = regular ? fs::file_size(path, ec) : 0;
  if (regular && !ec && size > kMost) {
    read.error = tooLarge;
    return read;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    read.error = "cannot read it";
    return read;
  }
  // Devices and the system's own files say nothing true of their size: one byte past the bound
  // tells.
  std::vector<std::uint8_t> bytes(kMost + 1);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file.bad()) {
    read.error = "cannot read it";
    return read;
  }
  const auto got = static_cast<std::size_t>(file.gcount());
  if (got > kMost) {
    read.error = tooLarge;
    return read;
  }
  bytes.resize(got);
  bytes.shrink_to_fit();
  read.bytes = std::move(bytes);
  return read;
}

} // namespace mw
