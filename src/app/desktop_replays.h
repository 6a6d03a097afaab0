#pragma once

#include "replay/replay_storage.h"
#include "session/player_replays.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace mw {

class SqliteStore;

// Replays beside the progress store: the folder replays/ next to its file, or in memory with
// a store in memory.
std::unique_ptr<ReplayStorage> replayStorageBeside(const SqliteStore& store);
std::optional<std::string> replayFolderBeside(const SqliteStore& store);

// Where the desktop hands things on: `chosen`, else the downloads folder, else home, else the
// working folder.
std::filesystem::path shareFolder(const std::optional<std::string>& chosen);

// Sharing on the desktop: a replay goes to a file in the player's downloads (or home) folder,
// and one comes in dropped on the window, named on the command line, or as a link on the
// clipboard.
class DesktopReplaySharing final : public ReplaySharing {
public:
  // Where shared replays go; none: the downloads folder, else home, else the working folder.
  explicit DesktopReplaySharing(std::optional<std::string> folder = std::nullopt)
      : folder_(std::move(folder)) {}

  std::string share(std::span<const std::uint8_t> replay, std::string_view name) override;
  void askForReplay(const std::function<void(std::vector<std::uint8_t>, std::string)>& open,
                    const std::function<void(std::string)>& tell) override;

  // Where the last replay shared was written.
  const std::string& lastShared() const { return lastShared_; }

private:
  std::optional<std::string> folder_;
  std::string lastShared_;
};

// The bytes of a file or of a link given by name (the command line, a drop), or why not.
struct OutsideReplay {
  std::vector<std::uint8_t> bytes;
  std::string from;
  std::string error;
};
OutsideReplay readOutsideReplay(const std::string& fileOrLink);

} // namespace mw
