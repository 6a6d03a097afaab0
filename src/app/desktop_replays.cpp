/*
 * Chooses where replays are kept and shared, and reads them back from files and links. The storage
 * functions place a folder beside a store on disk and fall back to memory for a store in memory.
 * share() writes into the folder that shareFolder() picks, while askForReplay() looks for a link
 * on the clipboard and otherwise tells the player what to do. readOutsideReplay() tries its
 * argument as a file first and as a link second.
 */
#include "app/desktop_replays.h"

#include "drivers/sqlite/sqlite_store.h"
#include "replay/replay_file.h"
#include "replay/replay_link.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mw {

std::filesystem::path shareFolder(const std::optional<std::string>& chosen) {
  if (chosen) {
    return *chosen;
  }
  std::error_code ec;
  if (const char* home = std::getenv("HOME")) {
    const std::filesystem::path downloads = std::filesystem::path(home) / "Downloads";
    // With the error code, is_directory gives false instead of throwing when the folder is missing
    // or cannot be examined, and home itself is used.
    return std::filesystem::is_directory(downloads, ec) ? downloads : std::filesystem::path(home);
  }
  return std::filesystem::current_path(ec);
}

std::optional<std::string> replayFolderBeside(const SqliteStore& store) {
  if (store.isInMemory()) {
    return std::nullopt;
  }
  // A store at /data/game.db gives /data/replays; a bare game.db has an empty parent and gives the
  // relative path replays.
  return (std::filesystem::path(store.path()).parent_path() / "replays").string();
}

std::unique_ptr<ReplayStorage> replayStorageBeside(const SqliteStore& store) {
  if (const std::optional<std::string> folder = replayFolderBeside(store)) {
    return std::make_unique<FolderReplayStorage>(*folder);
  }
  return std::make_unique<MemoryReplayStorage>();
}

std::string DesktopReplaySharing::share(const std::span<const std::uint8_t> replay,
                                        const std::string_view name) {
  const std::filesystem::path path =
      shareFolder(folder_) /
      ("mergewave-" + std::string(name) + std::string(FolderReplayStorage::kExtension));
  // An earlier file of the same name is replaced, not added to.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(replay.data()),
             static_cast<std::streamsize>(replay.size()));
  file.close();
  // Tested after the close, since a failed open, write or final flush all leave the stream in a
  // failed state.
  if (!file) {
    return "It could not be written to " + path.string() + ".";
  }
  lastShared_ = path.string();
  return "Saved as " + path.string() +
         ". It opens in the game (drop it on the window) and in the page (Open a replay).";
}

void DesktopReplaySharing::askForReplay(
    const std::function<void(std::vector<std::uint8_t>, std::string)>& open,
    const std::function<void(std::string)>& tell) {
  if (char* text = SDL_GetClipboardText()) {
    const std::optional<std::vector<std::uint8_t>> linked = replayFromLink(text);
    // The decoded bytes are held apart from SDL's text, so it can be freed here, once for both
    // ways out.
    SDL_free(text);
    if (linked) {
      open(*linked, "the link on the clipboard");
      return;
    }
  }
  tell("Drop a replay file (.mwreplay) or a replay link on this window, or copy a replay link "
       "and choose Open a replay again.");
}

OutsideReplay readOutsideReplay(const std::string& fileOrLink) {
  ReplayFile file = readReplayFile(fileOrLink);
  if (file.bytes) {
    return {std::move(*file.bytes), std::filesystem::path(fileOrLink).filename().string(), ""};
  }
  // A file that is there but cannot be read as a replay keeps its own error and is never tried as
  // a link.
  if (file.missing) {
    if (std::optional<std::vector<std::uint8_t>> linked = replayFromLink(fileOrLink)) {
      return {std::move(*linked), "a link", ""};
    }
  }
  return {{}, fileOrLink, "cannot read the replay \"" + fileOrLink + "\": " + file.error};
}

} // namespace mw
