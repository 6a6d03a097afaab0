#pragma once

#include "replay/replay_writer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// Where a front end keeps replays by id: files in a folder on the desktop, the page's local
// storage in the browser.
class ReplayStorage {
public:
  virtual ~ReplayStorage() = default;
  virtual std::vector<std::string> ids() = 0;
  virtual std::optional<std::vector<std::uint8_t>> read(std::string_view id) = 0;
  // Null when nothing can be written there.
  virtual std::unique_ptr<ReplaySink> create(std::string_view id) = 0;
  // Goes on writing the replay `id` after its first `whole.count` blocks, dropping what follows
  // them (a torn block); null when it cannot be written.
  virtual std::unique_ptr<ReplaySink> reopen(std::string_view id, const WholeBlocks& whole) = 0;
  virtual void remove(std::string_view id) = 0;
};

// A folder of NAME.mwreplay files; each block is written where it belongs in its file and
// flushed at once, so that what is written survives the game stopping.
class FolderReplayStorage final : public ReplayStorage {
public:
  // The folder is made when the first replay is.
  explicit FolderReplayStorage(std::string folder) : folder_(std::move(folder)) {}

  std::vector<std::string> ids() override;
  std::optional<std::vector<std::uint8_t>> read(std::string_view id) override;
  std::unique_ptr<ReplaySink> create(std::string_view id) override;
  std::unique_ptr<ReplaySink> reopen(std::string_view id, const WholeBlocks& whole) override;
  void remove(std::string_view id) override;

  const std::string& folder() const { return folder_; }
  std::string pathOf(std::string_view id) const;

  static constexpr std::string_view kExtension = ".mwreplay";

private:
  std::string folder_;
};

// Replays that last as long as the program: for progress kept in memory, and for tests.
class MemoryReplayStorage final : public ReplayStorage {
public:
  std::vector<std::string> ids() override;
  std::optional<std::vector<std::uint8_t>> read(std::string_view id) override;
  std::unique_ptr<ReplaySink> create(std::string_view id) override;
  std::unique_ptr<ReplaySink> reopen(std::string_view id, const WholeBlocks& whole) override;
  void remove(std::string_view id) override;

private:
  std::map<std::string, std::shared_ptr<MemoryReplaySink>, std::less<>> replays_;
};

// A whole file's bytes, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

} // namespace mw
