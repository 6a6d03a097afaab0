#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// A replay in a link: the page's address with the replay packed (replay_packing.h) and in
// base64url without padding, in the fragment ("#replay=..."), which a browser never sends to a
// server.
inline constexpr std::string_view kReplayFragment = "#replay=";

std::string replayLink(std::string_view pageAddress, std::span<const std::uint8_t> replay);
// The replay in a link, or in any text that holds one; nothing when there is none or it does
// not decode.
std::optional<std::vector<std::uint8_t>> replayFromLink(std::string_view text);
// What a file or a pasted text holds: a replay's bytes as they are, or the replay of a link.
std::vector<std::uint8_t> replayBytesOf(std::span<const std::uint8_t> given);

std::string base64url(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> fromBase64url(std::string_view text);

} // namespace mw
