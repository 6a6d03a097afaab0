#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace mw {

// A replay packed small for a link: "MWRZ", the unpacked size as a varint, then runs of
// literal bytes each followed by a copy of earlier bytes (a varint count of literals, the
// literals, then a varint distance back and a varint length less 4), until the size is
// reached. Replays repeat themselves a lot (the same taps, the same runs of frames), so this
// takes most of a link away.
inline constexpr std::string_view kPackedReplayMagic = "MWRZ";

std::vector<std::uint8_t> packReplay(std::span<const std::uint8_t> replay);
// The size a packed replay says it unpacks to; nothing when the bytes are not one.
std::optional<std::uint64_t> packedReplaySize(std::span<const std::uint8_t> packed);

// Nothing when the bytes are not a packed replay, say they unpack to more than a replay may
// hold (replay_bounds.h), or do not unpack as one; never reads or
// writes outside what it was given, whatever the bytes say.
std::optional<std::vector<std::uint8_t>> unpackReplay(std::span<const std::uint8_t> packed);

} // namespace mw
