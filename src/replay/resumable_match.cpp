/*
 * Decides whether a match the game stopped in may be offered again. A match is reduced to a 32-bit
 * mark; paying and declining each store that mark under their own key, and a match whose mark is
 * under either key is not offered.
 */
#include "replay/resumable_match.h"

namespace mw {
namespace {

// The parameters of 32-bit FNV-1a. Other values would change the marks, and those already stored
// would match nothing.
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

std::uint32_t mixByte(const std::uint32_t hash, const std::uint8_t byte) {
  return (hash ^ byte) * kFnvPrime;
}

} // namespace

std::int32_t matchMark(const std::string_view id, const ReplayStart& start) {
  std::uint32_t hash = kFnvOffset;
  for (const char c : id) {
    hash = mixByte(hash, static_cast<std::uint8_t>(c));
  }
  for (const std::uint64_t word : start.random) {
    // Shifting takes the low byte first on any machine, so the mark does not depend on byte order.
    for (int shift = 0; shift < 64; shift += 8) {
      hash = mixByte(hash, static_cast<std::uint8_t>(word >> shift));
    }
  }
  // 0 is what a store that never heard of a match reads.
  return hash == 0 ? 1 : static_cast<std::int32_t>(hash);
}

void PaidMatches::paying(PersistentStore& store) {
  if (const std::optional<std::int32_t> mark = library_.recordingMark()) {
    store.setInt(resume_key::kPaidMatch, *mark);
  }
}

std::optional<ReplayLibrary::Unfinished>
resumableMatch(ReplayLibrary& library, PersistentStore& store, const std::uint32_t rulesVersion) {
  std::optional<ReplayLibrary::Unfinished> newest = library.newestUnfinished();
  if (!newest || newest->replay.start.rulesVersion != rulesVersion) {
    return std::nullopt;
  }
  const std::int32_t mark = matchMark(newest->id, newest->replay.start);
  if (store.getInt(resume_key::kPaidMatch) == mark ||
      store.getInt(resume_key::kDeclinedMatch) == mark) {
    return std::nullopt;
  }
  return newest;
}

void declineMatch(const ReplayLibrary::Unfinished& match, PersistentStore& store) {
  store.setInt(resume_key::kDeclinedMatch, matchMark(match.id, match.replay.start));
}

} // namespace mw
