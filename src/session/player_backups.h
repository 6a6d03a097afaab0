#pragma once

#include "engine/persistent_store.h"
#include "game_api/progress_backups.h"
#include "game_api/replay_game.h"
#include "session/player_replays.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class OverlayCards;

// How a platform hands a backup of the progress on and brings one in.
class BackupSharing {
public:
  virtual ~BackupSharing() = default;
  // Hands the backup on (a file, a link) as `name` ("progress-2024-05-01"); what to tell the
  // player.
  virtual std::string share(std::span<const std::uint8_t> backup, std::string_view name) = 0;
  // The player asked to restore: `open` takes a backup that is to hand now (a link on the
  // clipboard), `tell` what to say otherwise. A platform that asks for a file itself may call
  // neither and bring the file in later through PlayerBackups::open.
  virtual void askForBackup(const std::function<void(std::vector<std::uint8_t>, std::string)>& open,
                            const std::function<void(std::string)>& tell) = 0;
};

// A person's backups of their progress in a front end (progress_backup.h): the settings back
// the progress up and restore it. A restore says what the backup holds and asks first; only
// then does it replace the progress, in one transaction, and the menu shows it.
//
// A restore is the player's own step back or forth, like a reset: the one way the stored
// progress may move other than forward.
class PlayerBackups final : public ProgressBackups {
public:
  // Everything must outlive this. `restored` runs once a restore has been written.
  PlayerBackups(const ReplayGame& game, PersistentStore& store, BackupSharing& sharing,
                OverlayCards& cards, ReplayClock clock, std::function<void()> restored);
  ~PlayerBackups() override;
  PlayerBackups(const PlayerBackups&) = delete;
  PlayerBackups& operator=(const PlayerBackups&) = delete;

  void attach(World& world);
  void detach();

  void backUp() override;
  void restore() override;
  // A backup from outside (a file's bytes, or a text with a link), from `from` (a file's name,
  // "a link"): what it holds is shown and the player asked, or a card says why not.
  void open(std::span<const std::uint8_t> given, std::string_view from);

private:
  void tell(std::string title, std::string text);

  const ReplayGame& game_;
  PersistentStore& store_;
  BackupSharing& sharing_;
  OverlayCards& cards_;
  ReplayClock clock_;
  std::function<void()> restored_;
  World* world_ = nullptr;
};

// Why `given` (a file's bytes, or a text with a link) is no backup this game may restore ("it
// is damaged: ..."), or nothing: for a command line, which is told before the window opens.
std::optional<std::string> progressRefusal(std::span<const std::uint8_t> given,
                                           const ReplayGame& game);

} // namespace mw
