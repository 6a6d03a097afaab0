/*
 * Turns the stored progress into bytes to share, and given bytes back into progress behind a
 * question card. The platform's answer to a restore and a direct call from outside meet in open,
 * which reads the bytes before a card offers them; only that card's Restore button writes to the
 * store. A world is needed just for the menu's reload, so a restore also works while none is
 * attached.
 */
#include "session/player_backups.h"

#include "cards/overlay_cards.h"
#include "engine/world.h"
#include "replay/calendar.h"
#include "session/progress_backup.h"

#include <utility>

namespace mw {

PlayerBackups::PlayerBackups(const ReplayGame& game, PersistentStore& store, BackupSharing& sharing,
                             OverlayCards& cards, ReplayClock clock, std::function<void()> restored)
    : game_(game), store_(store), sharing_(sharing), cards_(cards), clock_(std::move(clock)),
      restored_(std::move(restored)) {}

PlayerBackups::~PlayerBackups() {
  detach();
}

void PlayerBackups::attach(World& world) {
  world_ = &world;
  lendProgressBackups(world, this);
}

// Takes back the loan made in attach, so the world keeps no pointer to an object that is going
// away. A second call, as when the destructor follows an explicit detach, finds null and does
// nothing.
void PlayerBackups::detach() {
  if (world_ != nullptr) {
    lendProgressBackups(*world_, nullptr);
    world_ = nullptr;
  }
}

void PlayerBackups::tell(std::string title, std::string text) {
  cards_.open(Card{std::move(title), std::move(text), {{"OK", {}}}});
}

void PlayerBackups::backUp() {
  const std::vector<std::uint8_t> bytes =
      encodeProgressBackup(backUpProgress(store_, game_.keptKeys, game_.rulesVersion));
  // With neither clock function set, moment and offset are both 0 and the name is dated
  // 1970-01-01. The offset makes it the player's own day: one hour east, 23:30 UTC belongs to the
  // next date.
  const std::int64_t now = clock_.now ? clock_.now() : 0;
  const std::int32_t offset = clock_.utcOffset ? clock_.utcOffset(now) : 0;
  tell("Progress backed up", sharing_.share(bytes, "progress-" + formatDate(dayOf(now, offset))));
}

void PlayerBackups::restore() {
  // Both callbacks hold this object, so a platform that answers later must do so while it still
  // lives.
  sharing_.askForBackup([this](const std::vector<std::uint8_t>& bytes,
                               const std::string& from) { open(bytes, from); },
                        [this](const std::string& text) { tell("Restore progress", text); });
}

void PlayerBackups::open(const std::span<const std::uint8_t> given, const std::string_view from) {
  const std::vector<std::uint8_t> bytes = progressBytesOf(given);
  ReadProgressBackup read = readProgressBackup(bytes, game_.keptKeys, game_.rulesVersion);
  if (!read.backup) {
    tell("Cannot restore this progress",
         std::string(from) + " holds no progress this game can restore: " + read.error);
    return;
  }
  const ProgressSummary summary = summarizeProgress(*read.backup, game_.keptKeys);
  const std::string text = "Gems: " + std::to_string(summary.gems) +
                           "\nBest score: " + std::to_string(summary.bestScore) +
                           "\nUpgrades bought: " + std::to_string(summary.upgradesBought) + " of " +
                           std::to_string(summary.upgrades) +
                           "\nIt replaces the progress you have now.";
  // Keeping what the player has is the answer that loses nothing, so it is the prominent one.
  cards_.open(Card{"Restore this progress?",
                   text,
                   {{"Keep my progress", {}}, {"Restore", [this, backup = std::move(*read.backup)] {
                                                 // The button's action owns the decoded backup, so
                                                 // the given bytes need not outlast open. The store
                                                 // is written first, so that the menu and the
                                                 // restored callback find the new progress. The world
                                                 // is looked up at the press, as it may have been
                                                 // detached while the card was up.
                                                 restoreProgress(store_, game_.keptKeys, backup);
                                                 if (world_ != nullptr) {
                                                   // The menu shows progress as it was when it
                                                   // started.
                                                   world_->requestSceneLoad(game_.menuScene);
                                                 }
                                                 if (restored_) {
                                                   restored_();
                                                 }
                                               }}}});
}

// Reads the bytes just as open does, but touches neither cards nor store.
std::optional<std::string> progressRefusal(const std::span<const std::uint8_t> given,
                                           const ReplayGame& game) {
  const ReadProgressBackup read =
      readProgressBackup(progressBytesOf(given), game.keptKeys, game.rulesVersion);
  if (read.backup) {
    return std::nullopt;
  }
  return read.error;
}

} // namespace mw
