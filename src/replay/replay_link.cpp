/*
 * Turns replay bytes into a link and back. replayLink packs the bytes, writes them as base64url
 * and sets them behind the page's address; replayFromLink finds the fragment in a text and undoes
 * both steps. replayBytesOf sits on top and accepts either raw bytes or a link.
 */
#include "replay/replay_link.h"

#include "replay/replay_format.h"
#include "replay/replay_packing.h"

#include <array>

namespace mw {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int sextet(const char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool isSpace(const char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

} // namespace

std::string base64url(const std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to the exact length without padding: 1 byte takes 2 characters, 2 take 3 and 3 take
  // 4.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int held = 0;
  for (const std::uint8_t b : bytes) {
    // At most 4 bits are left from the byte before, so no more than 12 are waiting; older bits
    // above them are masked off below.
    bits = (bits << 8) | b;
    held += 8;
    while (held >= 6) {
      held -= 6;
      out += kAlphabet[(bits >> held) & 63u];
    }
  }
  if (held > 0) {
    // The last 2 or 4 bits are filled up with zeros on the right: the byte 255 gives 63 and then
    // 48, "_w".
    out += kAlphabet[(bits << (6 - held)) & 63u];
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> fromBase64url(const std::string_view text) {
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const int value = sextet(c);
    // One character outside the alphabet refuses the whole text, the padding sign "=" included.
    if (value < 0) {
      return std::nullopt;
    }
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      // The cast keeps the lowest 8 bits: "_w" makes 4080, and shifted right by 4 that is 255
      // again. The 4 bits left over are dropped.
      out.push_back(static_cast<std::uint8_t>(bits >> held));
    }
  }
  // One character alone cannot end a whole byte.
  if (held >= 6) {
    return std::nullopt;
  }
  return out;
}

std::string replayLink(const std::string_view pageAddress,
                       const std::span<const std::uint8_t> replay) {
  // An address that already has a fragment loses it, so the link has only one; without a "#" the
  // whole address is used.
  const std::string_view page = pageAddress.substr(0, pageAddress.find('#'));
  return std::string(page) + std::string(kReplayFragment) + base64url(packReplay(replay));
}

std::optional<std::vector<std::uint8_t>> replayFromLink(const std::string_view text) {
  const std::size_t at = text.find(kReplayFragment);
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view code = text.substr(at + kReplayFragment.size());
  std::size_t end = 0;
  // The code ends at white space or "&", so a link can be found inside a longer message.
  while (end < code.size() && !isSpace(code[end]) && code[end] != '&') {
    ++end;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = fromBase64url(code.substr(0, end));
  if (!bytes) {
    return std::nullopt;
  }
  // A link holds a packed replay; one that holds the replay as it is reads too.
  if (std::optional<std::vector<std::uint8_t>> unpacked = unpackReplay(*bytes)) {
    // Bytes that do not unpack are returned as they are below, so a result here does not yet mean
    // that they parse as a replay.
    return unpacked;
  }
  return bytes;
}

std::vector<std::uint8_t> replayBytesOf(const std::span<const std::uint8_t> given) {
  const std::string_view text(reinterpret_cast<const char*>(given.data()), given.size());
  // Looking for the magic first keeps a raw replay from being taken for a link when its bytes
  // happen to contain the fragment's text.
  if (!text.starts_with(kReplayMagic)) {
    if (std::optional<std::vector<std::uint8_t>> linked = replayFromLink(text)) {
      return std::move(*linked);
    }
  }
  return {given.begin(), given.end()};
}

} // namespace mw
