#include "app/log_rotation.h"

namespace mw {
namespace {

std::filesystem::path numbered(const std::filesystem::path& newest, const int number) {
  return newest.string() + "." + std::to_string(number);
}

} // namespace

std::string rotateLogs(const std::filesystem::path& newest, const int kept) {
  std::error_code ec;
  // Oldest first, so that nothing is renamed onto a log still to be kept.
  for (int number = kept - 1; number >= 1; --number) {
    const std::filesystem::path from = number == 1 ? newest : numbered(newest, number - 1);
    if (!std::filesystem::exists(from, ec)) {
      continue;
    }
    std::filesystem::rename(from, numbered(newest, number), ec);
    if (ec) {
      return "cannot keep " + from.string() + " as " + numbered(newest, number).string() + ": " +
             ec.message();
    }
  }
  return "";
}

} // namespace mw
