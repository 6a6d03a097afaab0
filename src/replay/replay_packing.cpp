/*
 * Shrinks a replay's bytes by replacing repeats with references back, and restores them.
 * packReplay() goes through the input once, looks up the latest position entered under the same
 * four-byte hash and takes the longest match from there; unpackReplay() reads literals and copies
 * in the same order, checking sizes and distances before it uses them. Both sides share
 * kShortestCopy, so changing it breaks replays already packed.
 */
#include "replay/replay_packing.h"

#include "replay/replay_bounds.h"
#include "replay/replay_bytes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace mw {
namespace {

constexpr std::size_t kShortestCopy = 4;
// Position 0 is a real candidate, so an empty slot needs a value no position can have.
constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kHashBits = 14;

// Needs four bytes from `at`, which both calls ensure. The product wraps at 32 bits and its top 14
// are kept, giving a slot below 16384.
std::uint32_t hashAt(const std::span<const std::uint8_t> bytes, const std::size_t at) {
  const std::uint32_t v = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                          (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  return (v * 2654435761u) >> (32 - kHashBits);
}

bool hasMagic(const std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kPackedReplayMagic.size() &&
         std::string_view(reinterpret_cast<const char*>(bytes.data()), kPackedReplayMagic.size()) ==
             kPackedReplayMagic;
}

} // namespace

std::vector<std::uint8_t> packReplay(const std::span<const std::uint8_t> replay) {
  ByteWriter out;
  out.append(std::span(reinterpret_cast<const std::uint8_t*>(kPackedReplayMagic.data()),
                       kPackedReplayMagic.size()));
  out.varint(replay.size());
  std::vector<std::size_t> last(std::size_t{1} << kHashBits, kNowhere);
  std::size_t literalsFrom = 0;
  std::size_t at = 0;
  while (at + kShortestCopy <= replay.size()) {
    const std::uint32_t h = hashAt(replay, at);
    const std::size_t candidate = last[h];
    last[h] = at;
    std::size_t length = 0;
    if (candidate != kNowhere) {
      // Different bytes can share a slot, so the match is compared byte by byte. It may run past
      // `at`: nine equal bytes become one literal, then distance 1 and length 8, written as 4.
      while (at + length < replay.size() && replay[candidate + length] == replay[at + length]) {
        ++length;
      }
    }
    if (length < kShortestCopy) {
      ++at;
      continue;
    }
    out.varint(at - literalsFrom);
    out.append(replay.subspan(literalsFrom, at - literalsFrom));
    out.varint(at - candidate);
    out.varint(length - kShortestCopy);
    // Positions inside the copy are entered too, so later repeats can refer to them.
    for (std::size_t i = at + 1; i < at + length && i + kShortestCopy <= replay.size(); ++i) {
      last[hashAt(replay, i)] = i;
    }
    at += length;
    literalsFrom = at;
  }
  // Written even when empty, since unpackReplay() reads a literal count before it tests for the
  // end.
  out.varint(replay.size() - literalsFrom);
  out.append(replay.subspan(literalsFrom));
  return std::move(out.bytes());
}

std::optional<std::uint64_t> packedReplaySize(const std::span<const std::uint8_t> packed) {
  if (!hasMagic(packed)) {
    return std::nullopt;
  }
  ByteReader in(packed.subspan(kPackedReplayMagic.size()));
  const std::uint64_t size = in.varint();
  return in.failed() ? std::nullopt : std::optional<std::uint64_t>(size);
}

std::optional<std::vector<std::uint8_t>> unpackReplay(const std::span<const std::uint8_t> packed) {
  if (!hasMagic(packed)) {
    return std::nullopt;
  }
  ByteReader in(packed.subspan(kPackedReplayMagic.size()));
  const std::uint64_t size = in.varint();
  // Checked before reserve(), so a false size cannot ask for a huge allocation.
  if (in.failed() || size > replay_bounds::kMostBytes) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(size));
  // Literals, then a copy, until the size is reached; the last run of literals may be empty.
  for (;;) {
    const std::uint64_t literals = in.varint();
    // `out` never grows beyond `size`, so the subtraction cannot wrap.
    if (in.failed() || literals > size - out.size()) {
      return std::nullopt;
    }
    for (std::uint64_t i = 0; i < literals; ++i) {
      out.push_back(in.byte());
    }
    if (in.failed()) {
      return std::nullopt;
    }
    if (out.size() == size) {
      break;
    }
    const std::uint64_t distance = in.varint();
    const std::uint64_t length = in.varint() + kShortestCopy;
    // A distance beyond out.size() would start before the first byte; 0 would read a byte not yet
    // made.
    if (in.failed() || distance == 0 || distance > out.size() || length > size - out.size()) {
      return std::nullopt;
    }
    // A copy may overlap what it makes, as a run does.
    const std::size_t from = out.size() - static_cast<std::size_t>(distance);
    for (std::uint64_t i = 0; i < length; ++i) {
      out.push_back(out[from + static_cast<std::size_t>(i)]);
    }
  }
  if (!in.atEnd()) {
    return std::nullopt;
  }
  return out;
}

} // namespace mw
