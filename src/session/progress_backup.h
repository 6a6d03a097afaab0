#pragma once

#include "engine/persistent_store.h"
#include "game_api/kept_keys.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// A backup of a player's progress, format 1. Numbers as in a replay (replay_bytes.h):
//
//   "MWPB"  varint format version (1)  varint rules version  varint entry count
//   entry*  key (varint length and bytes), type byte (0 integer, 1 float),
//           the value (signed varint, or the float's bits as a little-endian word)
//   CRC-32 of everything before it, a little-endian word
//
// The check catches damage, not forgery: whoever holds a backup may write any progress into
// it, as they may into their own store. A link holds it in base64url in the page's fragment.
inline constexpr std::string_view kProgressBackupMagic = "MWPB";
inline constexpr std::uint32_t kProgressBackupFormat = 1;
inline constexpr std::string_view kProgressFragment = "#progress=";
inline constexpr std::string_view kProgressBackupExtension = ".mwprogress";
// A backup of every key takes a few hundred bytes; nothing larger is read.
inline constexpr std::size_t kLargestProgressBackup = 64 * 1024;

struct KeptValue {
  std::string key;
  StoredValue value;
};

struct ProgressBackup {
  std::uint32_t rulesVersion = 0;
  std::vector<KeptValue> values;
};

// Every kept key as the store holds it now, read in one transaction.
ProgressBackup backUpProgress(PersistentStore& store, std::span<const KeptKey> keys,
                              std::uint32_t rulesVersion);
std::vector<std::uint8_t> encodeProgressBackup(const ProgressBackup& backup);

struct ReadProgressBackup {
  std::optional<ProgressBackup> backup;
  // Why not, in a few words that follow "it" ("is damaged: ...").
  std::string error;
};
// A backup this game may restore: ours, whole, of no newer format or rules, and every value
// one that the game keeps under that key, of its type and within what the game writes there.
ReadProgressBackup readProgressBackup(std::span<const std::uint8_t> bytes,
                                      std::span<const KeptKey> keys, std::uint32_t rulesVersion);

// Replaces the progress with the backup's, in one transaction through the store's own writes:
// every kept key is written, a key the backup lacks as 0, so that nothing of the progress it
// replaces stays.
void restoreProgress(PersistentStore& store, std::span<const KeptKey> keys,
                     const ProgressBackup& backup);

// What the card that asks before a restore shows of a backup.
struct ProgressSummary {
  std::int32_t gems = 0;
  std::int32_t bestScore = 0;
  std::int32_t upgradesBought = 0;
  std::int32_t upgrades = 0;
};
ProgressSummary summarizeProgress(const ProgressBackup& backup, std::span<const KeptKey> keys);

std::string progressLink(std::string_view pageAddress, std::span<const std::uint8_t> backup);
// The backup in a link, or in any text that holds one; nothing when there is none or it does
// not decode.
std::optional<std::vector<std::uint8_t>> progressFromLink(std::string_view text);
// What a file or a pasted text holds: a backup's bytes as they are, or the backup of a link.
std::vector<std::uint8_t> progressBytesOf(std::span<const std::uint8_t> given);
// Whether a file's bytes or a text are a backup or a link to one, rather than a replay.
bool looksLikeProgressBackup(std::span<const std::uint8_t> given);

} // namespace mw
