#include "options/named_file.h"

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

NamedFile readNamedFile(const std::string& path) {
  NamedFile file;
  file.problem = whyUnopenable(path);
  if (!file.problem.empty()) {
    std::error_code ec;
    file.missing = !std::filesystem::exists(path, ec) && !ec;
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  try {
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure& failure) {
    file.bytes.clear();
    file.problem = inSentence(failure.code().message());
    return file;
  }
  if (in.bad()) {
    file.bytes.clear();
    file.problem = "it cannot be read to its end";
  }
  return file;
}

} // namespace mw
