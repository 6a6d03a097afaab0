#pragma once

#include "options/batch_shard.h"

#include <optional>
#include <string>
#include <vector>

namespace mw {

// verify's exit statuses.
inline constexpr int kVerifyAgrees = 0;
inline constexpr int kVerifyDisagrees = 1;
inline constexpr int kVerifyUnreadable = 2;
// Played with levers that are no level of the game, or altered by a script: it proves no score.
inline constexpr int kVerifyChangedLevers = 3;

// The worse of two statuses: a file that cannot be read, then a replay that disagrees, then one
// played with changed levers (it agrees, but proves nothing), then agreement.
int worseVerifyStatus(int a, int b);

// What verify said of one replay.
struct VerificationRecord {
  std::string name;
  std::string line;
  int status = kVerifyAgrees;
};

// DIR/verification.tsv, what one shard of a verification keeps for --merge: the line
// "mergewave verification: shard I of N", then one line per replay with its status, its name and
// what verify said of it, apart by tabs (a backslash, tab or line break in them written as \\,
// \t, \n). Returns "" or what went wrong.
std::string writeVerificationFolder(const std::string& folder, Shard shard,
                                    const std::vector<VerificationRecord>& records);

// The records of the shards' folders, by their names' bytes; nothing, and why in `problem`, when
// a folder holds none, the shards are not every one of the same N once, or a line does not read.
std::optional<std::vector<VerificationRecord>>
readVerificationFolders(const std::vector<std::string>& folders, std::string& problem);

} // namespace mw
