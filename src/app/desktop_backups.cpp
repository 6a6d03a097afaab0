/*
 * Hands a progress backup out as a file and as a clipboard link, and takes one in from the
 * clipboard or from a name. share() makes both forms from the same bytes and remembers where they
 * went for the getters. askForBackup() answers through exactly one of its two callbacks before it
 * returns. readOutsideBackup() needs no object and reports failure in the result's error field.
 */
#include "app/desktop_backups.h"

#include "files/named_file.h"
#include "session/progress_backup.h"

#include <SDL.h>
#include <fstream>

namespace mw {

std::string DesktopBackupSharing::share(const std::span<const std::uint8_t> backup,
                                        const std::string_view name) {
  // The link comes before the file, so a failed write still leaves lastLink_ set and a link for
  // the message to mention; lastWritten_ changes only on success.
  lastLink_ = progressLink(pageAddress_, backup);
  SDL_SetClipboardText(lastLink_.c_str());
  const std::filesystem::path path = shareFolder(folder_) / ("mergewave-" + std::string(name) +
                                                             std::string(kProgressBackupExtension));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(backup.data()),
             static_cast<std::streamsize>(backup.size()));
  // Closing flushes what is still buffered, so the test below catches a full disk as well as a
  // file that never opened.
  file.close();
  if (!file) {
    return "The file could not be written to " + path.string() +
           ", but a link to your progress is on the clipboard.";
  }
  lastWritten_ = path.string();
  return "Saved as " + path.string() +
         ", and a link to it is on the clipboard. Either brings it back with Restore progress, on "
         "this computer or another, or in the page.";
}

void DesktopBackupSharing::askForBackup(
    const std::function<void(std::vector<std::uint8_t>, std::string)>& open,
    const std::function<void(std::string)>& tell) {
  if (char* text = SDL_GetClipboardText()) {
    const std::optional<std::vector<std::uint8_t>> linked = progressFromLink(text);
    SDL_free(text);
    if (linked) {
      open(*linked, "the link on the clipboard");
      return;
    }
  }
  tell("Drop a progress file (.mwprogress) or a progress link on this window, or copy a "
       "progress link and choose Restore progress again.");
}

OutsideReplay readOutsideBackup(const std::string& fileOrLink) {
  // Room for a text file that holds a link to the largest backup, and no more.
  constexpr std::size_t kMostBytes = 2 * kLargestProgressBackup;
  NamedFile file = readNamedFile(fileOrLink, kMostBytes);
  if (file.problem.empty()) {
    return {std::move(file.bytes), std::filesystem::path(fileOrLink).filename().string(), ""};
  }
  // Only a name with no file behind it is tried as a link; any other problem is reported as it
  // stands.
  if (file.missing) {
    if (std::optional<std::vector<std::uint8_t>> linked = progressFromLink(fileOrLink)) {
      return {std::move(*linked), "a link", ""};
    }
  }
  return {{}, fileOrLink, file.problem};
}

} // namespace mw
