#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace mw {

// A folder of the test's own, made afresh under the temporary folder and gone afterwards. Its
// name is unique on the machine: two runs of the suite side by side (a build checking itself
// while another runs) must never share one.
class ScratchFolder {
public:
  explicit ScratchFolder(const std::string& prefix) : path_(make(prefix)) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
  static std::filesystem::path make(const std::string& prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("mergewave-" + prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch folder from " + pattern);
    }
    return pattern;
  }

  std::filesystem::path path_;
};

} // namespace mw
