#include "files/named_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mw {
namespace {

// The system's words for an error, as the middle of a sentence.
std::string inSentence(std::string message) {
  if (!message.empty()) {
    message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
  }
  return message;
}

} // namespace

std::string whyUnopenable(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    return "no such file";
  }
  if (ec) {
    return inSentence(ec.message());
  }
  // A folder opens as a stream on Linux and fails only at the first read, by an exception.
  if (status.type() == std::filesystem::file_type::directory) {
    return "it is a folder";
  }
  std::ifstream probe(path, std::ios::binary);
  if (!probe) {
    return "permission denied or unreadable";
  }
  return "";
}

NamedFile readNamedFile(const std::string& path, const std::size_t mostBytes) {
  NamedFile file;
  file.problem = whyUnopenable(path);
  if (!file.problem.empty()) {
    std::error_code ec;
    file.missing = !std::filesystem::exists(path, ec) && !ec;
    return file;
  }
  const std::string tooLarge = "too large: more than " + std::to_string(mostBytes) + " bytes";
  // A regular file says its size; what it says of itself (a sparse one too) is enough.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > mostBytes) {
      file.problem = tooLarge;
      return file;
    }
  }
  std::ifstream in(path, std::ios::binary);
  // A read error then comes out as the system's own, with its words.
  in.exceptions(std::ios::badbit);
  // Devices and the system's own files say nothing true of their size: reading on to one byte
  // past the bound tells.
  try {
    constexpr std::size_t kChunk = 64 * 1024;
    std::vector<char> chunk(kChunk);
    while (in && file.bytes.size() <= mostBytes) {
      const std::size_t want = std::min(kChunk, mostBytes + 1 - file.bytes.size());
      in.read(chunk.data(), static_cast<std::streamsize>(want));
      const auto got = static_cast<std::size_t>(in.gcount());
      file.bytes.insert(file.bytes.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
      if (got < want) {
        break;
      }
    }
  } catch (const std::ios_base::failure& failure) {
    file.bytes.clear();
    file.problem = inSentence(failure.code().message());
    return file;
  }
  if (in.bad()) {
    file.bytes.clear();
    file.problem = "it cannot be read to its end";
  } else if (file.bytes.size() > mostBytes) {
    file.bytes.clear();
    file.problem = tooLarge;
  }
  return file;
}

} // namespace mw
