#pragma once

#include "app/desktop_replays.h"
#include "session/player_backups.h"

#include <optional>
#include <string>

namespace mw {

// Backups on the desktop: a backup goes to a file in the player's downloads (or home) folder
// and, as a link to the page, on the clipboard, so that it moves to a phone's browser too; one
// comes in dropped on the window, named with --restore, or as a link on the clipboard.
class DesktopBackupSharing final : public BackupSharing {
public:
  // Where backups go; none: the downloads folder, else home, else the working folder.
  // `pageAddress` is the page a link opens.
  explicit DesktopBackupSharing(std::optional<std::string> folder, std::string pageAddress)
      : folder_(std::move(folder)), pageAddress_(std::move(pageAddress)) {}

  std::string share(std::span<const std::uint8_t> backup, std::string_view name) override;
  void askForBackup(const std::function<void(std::vector<std::uint8_t>, std::string)>& open,
                    const std::function<void(std::string)>& tell) override;

  // Where the last backup was written, and the link to it.
  const std::string& lastWritten() const { return lastWritten_; }
  const std::string& lastLink() const { return lastLink_; }

private:
  std::optional<std::string> folder_;
  std::string pageAddress_;
  std::string lastWritten_;
  std::string lastLink_;
};

// The bytes of a backup file or of a progress link given by name (the command line), or why
// not ("no such file").
OutsideReplay readOutsideBackup(const std::string& fileOrLink);

} // namespace mw
