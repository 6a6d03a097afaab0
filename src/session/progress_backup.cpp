/*
 * Turns the kept keys of a PersistentStore into a small byte string with a check at its end, and
 * back, and carries those bytes in a link's fragment. Saving goes from backUpProgress to
 * encodeProgressBackup and, for a link, progressLink. Loading goes through progressBytesOf, which
 * unwraps a link, and readProgressBackup, which tests every entry against the KeptKey list, to
 * restoreProgress. That last step tests nothing itself, so it relies on a backup that was read
 * with the same keys.
 */
#include "session/progress_backup.h"

#include "engine/number_format.h"
#include "replay/replay_bytes.h"
#include "replay/replay_format.h"
#include "replay/replay_link.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace mw {
namespace {

// These bytes are part of the stored format: changing one would make backups already written read
// as the wrong type.
constexpr std::uint8_t kIntType = 0;
constexpr std::uint8_t kFloatType = 1;
constexpr std::size_t kCheckSize = 4;

bool isSpace(const char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The result points into the caller's span, so it lasts only as long as the keys do; null means
// the name is not kept.
const KeptKey* keptKey(const std::span<const KeptKey> keys, const std::string_view name) {
  const auto found =
      std::find_if(keys.begin(), keys.end(), [name](const KeptKey& k) { return k.name == name; });
  return found == keys.end() ? nullptr : &*found;
}

// A 32-bit integer and a float both widen to double exactly, so one range test in refusal serves
// both kinds.
double numberOf(const StoredValue& value) {
  return value.kind == StoredValue::Kind::Int ? static_cast<double>(value.intValue)
                                              : static_cast<double>(value.floatValue);
}

std::string shown(const StoredValue& value) {
  return value.kind == StoredValue::Kind::Int ? std::to_string(value.intValue)
                                              : formatShortestFloat(value.floatValue);
}

// Why a value may not be restored under its key, or nothing.
std::optional<std::string> refusal(const KeptValue& kept, const std::span<const KeptKey> keys) {
  const KeptKey* const key = keptKey(keys, kept.key);
  if (key == nullptr) {
    return "it holds \"" + kept.key + "\", which this game does not keep";
  }
  // restoreProgress picks the field to write by the key's kind, so a float under an integer key
  // would be restored from a field that was never read.
  if (key->kind != kept.value.kind) {
    return "it holds \"" + kept.key + "\" as the wrong kind of number";
  }
  const double number = numberOf(kept.value);
  // NaN compares false with both limits and would pass the range tests alone. The limits
  // themselves are allowed: with 0 and 1 as limits, 1 passes and 2 is refused.
  if (!std::isfinite(number) || number < key->least || number > key->most) {
    return "it holds " + shown(kept.value) + " for \"" + kept.key +
           "\", which this game never keeps there";
  }
  return std::nullopt;
}

} // namespace

ProgressBackup backUpProgress(PersistentStore& store, const std::span<const KeptKey> keys,
                              const std::uint32_t rulesVersion) {
  ProgressBackup backup{rulesVersion, {}};
  // Read as one moment of the progress, with no other game's write in between.
  const StoreTransaction reading(store);
  for (const KeptKey& key : keys) {
    // The key's kind picks the getter, and the value carries that kind on to the type byte the
    // encoder writes.
    const StoredValue value = key.kind == StoredValue::Kind::Int
                                  ? StoredValue::ofInt(store.getInt(key.name))
                                  : StoredValue::ofFloat(store.getFloat(key.name));
    backup.values.push_back({std::string(key.name), value});
  }
  return backup;
}

std::vector<std::uint8_t> encodeProgressBackup(const ProgressBackup& backup) {
  ByteWriter w;
  // Written without a length in front, so a backup can be told by its first four bytes alone.
  for (const char c : kProgressBackupMagic) {
    w.byte(static_cast<std::uint8_t>(c));
  }
  w.varint(kProgressBackupFormat);
  w.varint(backup.rulesVersion);
  w.varint(backup.values.size());
  for (const KeptValue& kept : backup.values) {
    w.text(kept.key);
    if (kept.value.kind == StoredValue::Kind::Int) {
      w.byte(kIntType);
      w.signedVarint(kept.value.intValue);
    } else {
      w.byte(kFloatType);
      w.floatBits(kept.value.floatValue);
    }
  }
  // The check is computed over what is written so far, before its own four bytes are added; the
  // reader leaves out the same four.
  w.word32(crc32(w.bytes()));
  return std::move(w.bytes());
}

ReadProgressBackup readProgressBackup(const std::span<const std::uint8_t> bytes,
                                      const std::span<const KeptKey> keys,
                                      const std::uint32_t rulesVersion) {
  const auto refused = [](std::string why) { return ReadProgressBackup{std::nullopt, why}; };
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Tested first, so that a file of another sort is called that rather than damaged.
  if (!text.starts_with(kProgressBackupMagic)) {
    return refused("it is not a Mergewave progress backup");
  }
  if (bytes.size() > kLargestProgressBackup) {
    return refused("it is too large to be a progress backup");
  }
  // Magic and check take 4 + 4 = 8 bytes. With 6 the body would be 2 bytes long, and skipping the
  // magic below would run past its end.
  if (bytes.size() < kProgressBackupMagic.size() + kCheckSize) {
    return refused("it is damaged: it ends too soon");
  }
  const std::span<const std::uint8_t> body = bytes.first(bytes.size() - kCheckSize);
  ByteReader check(bytes.last(kCheckSize));
  // Nothing behind the magic is decoded until the check agrees.
  if (check.word32() != crc32(body)) {
    return refused("it is damaged: its check does not match its contents");
  }
  ByteReader r(body.subspan(kProgressBackupMagic.size()));
  const std::uint64_t format = r.varint();
  const std::uint64_t rules = r.varint();
  // If the versions could not be read there is nothing to compare, and the damage refusal at the
  // end answers instead. Older rules are accepted: a game at rules 5 reads a backup of rules 4 and
  // refuses one of rules 6. This also keeps the narrowing cast below within 32 bits.
  if (!r.failed() && (format > kProgressBackupFormat || rules > rulesVersion)) {
    return refused("it was made by a newer version of the game: update this one first");
  }
  ProgressBackup backup{static_cast<std::uint32_t>(rules), {}};
  const std::uint64_t count = r.varint();
  std::set<std::string> seen;
  // Each entry takes three bytes at least, so the count cannot ask for more than there is.
  for (std::uint64_t i = 0; !r.failed() && format != 0 && i < count && i < body.size(); ++i) {
    KeptValue kept;
    kept.key = r.text();
    const std::uint8_t type = r.byte();
    if (type == kIntType) {
      const std::int64_t value = r.signedVarint();
      // The number is read as 64 bits and tested before it is narrowed; 4294967297 would otherwise
      // turn into 1.
      if (value < std::numeric_limits<std::int32_t>::min() ||
          value > std::numeric_limits<std::int32_t>::max()) {
        break;
      }
      kept.value = StoredValue::ofInt(static_cast<std::int32_t>(value));
    } else if (type == kFloatType) {
      kept.value = StoredValue::ofFloat(r.floatBits());
    } else {
      break;
    }
    if (r.failed()) {
      break;
    }
    // With two entries for one key, restoreProgress would take the first and summarizeProgress the
    // last, so the card could promise something other than what is restored.
    if (!seen.insert(kept.key).second) {
      return refused("it holds \"" + kept.key + "\" twice");
    }
    if (std::optional<std::string> why = refusal(kept, keys)) {
      return refused(std::move(*why));
    }
    backup.values.push_back(std::move(kept));
  }
  // Every break above ends here, as it leaves fewer values than the count. Bytes left over after
  // the last entry are refused too, while a count of 0 with nothing behind it is a valid, empty
  // backup.
  if (r.failed() || format == 0 || backup.values.size() != count || !r.atEnd()) {
    return refused("it is damaged: its entries do not read as a backup's");
  }
  return ReadProgressBackup{std::move(backup), {}};
}

void restoreProgress(PersistentStore& store, const std::span<const KeptKey> keys,
                     const ProgressBackup& backup) {
  // All of it or none, whenever the game stops.
  const StoreTransaction restoring(store);
  // Going through the keys rather than the entries is what reaches those the backup lacks; an
  // entry under an unknown name is never written.
  for (const KeptKey& key : keys) {
    const auto found = std::find_if(backup.values.begin(), backup.values.end(),
                                    [&key](const KeptValue& kept) { return kept.key == key.name; });
    const StoredValue value = found != backup.values.end() ? found->value : StoredValue{};
    if (key.kind == StoredValue::Kind::Int) {
      store.setInt(key.name, value.intValue);
    } else {
      store.setFloat(key.name, value.floatValue);
    }
  }
}

ProgressSummary summarizeProgress(const ProgressBackup& backup,
                                  const std::span<const KeptKey> keys) {
  ProgressSummary summary;
  // The total comes from the keys, not the backup: three upgrade keys and one non-zero entry give
  // 1 of 3.
  for (const KeptKey& key : keys) {
    summary.upgrades += key.meaning == KeptMeaning::UpgradeBought ? 1 : 0;
  }
  for (const KeptValue& kept : backup.values) {
    const KeptKey* const key = keptKey(keys, kept.key);
    if (key == nullptr || kept.value.kind != StoredValue::Kind::Int) {
      continue;
    }
    switch (key->meaning) {
    case KeptMeaning::Gems:
      summary.gems = kept.value.intValue;
      break;
    case KeptMeaning::BestScore:
      summary.bestScore = kept.value.intValue;
      break;
    case KeptMeaning::UpgradeBought:
      summary.upgradesBought += kept.value.intValue != 0 ? 1 : 0;
      break;
    case KeptMeaning::Other:
      break;
    }
  }
  return summary;
}

std::string progressLink(const std::string_view pageAddress,
                         const std::span<const std::uint8_t> backup) {
  // An earlier fragment is dropped, so "page#old" becomes "page#progress=..."; without a '#' the
  // whole address is kept.
  const std::string_view page = pageAddress.substr(0, pageAddress.find('#'));
  return std::string(page) + std::string(kProgressFragment) + base64url(backup);
}

std::optional<std::vector<std::uint8_t>> progressFromLink(const std::string_view text) {
  const std::size_t at = text.find(kProgressFragment);
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view code = text.substr(at + kProgressFragment.size());
  std::size_t end = 0;
  // The code stops at a space or '&', so words after a pasted link are not decoded with it:
  // "#progress=abc&x=1" gives "abc".
  while (end < code.size() && !isSpace(code[end]) && code[end] != '&') {
    ++end;
  }
  return fromBase64url(code.substr(0, end));
}

std::vector<std::uint8_t> progressBytesOf(const std::span<const std::uint8_t> given) {
  const std::string_view text(reinterpret_cast<const char*>(given.data()), given.size());
  if (!text.starts_with(kProgressBackupMagic)) {
    // A link that does not decode falls through to the bytes as given, which readProgressBackup
    // then refuses for their missing magic.
    if (std::optional<std::vector<std::uint8_t>> linked = progressFromLink(text)) {
      return std::move(*linked);
    }
  }
  return {given.begin(), given.end()};
}

// Only looks for the marks and decodes nothing, so a true answer may still end in a refusal by
// readProgressBackup.
bool looksLikeProgressBackup(const std::span<const std::uint8_t> given) {
  const std::string_view text(reinterpret_cast<const char*>(given.data()), given.size());
  // A replay's own bytes may hold any text, in a script's line.
  return text.starts_with(kProgressBackupMagic) ||
         (!text.starts_with(kReplayMagic) &&
          text.find(kProgressFragment) != std::string_view::npos);
}

} // namespace mw
