#pragma once

#include "replay/replay.h"
#include "replay/replay_bytes.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace mw {

// The replay file, version 1 (docs/replays.md): "MWRP", the format version as a varint, then
// blocks, each a kind byte, a varint length, the payload and the CRC-32 of all three before
// it: first the start, then events, then, once the match is over, its result.
inline constexpr std::uint32_t kReplayFormatVersion = 1;
inline constexpr std::string_view kReplayMagic = "MWRP";

enum class ReplayBlock : std::uint8_t { Start = 1, Events = 2, Result = 3 };

// One block with its frame and check.
std::vector<std::uint8_t> encodeBlock(ReplayBlock kind, std::span<const std::uint8_t> payload);
// The magic, the format version and the start block.
std::vector<std::uint8_t> encodeStart(const ReplayStart& start);
std::vector<std::uint8_t> encodeResult(const ReplayResult& result);

// Events to bytes. Positions go as differences from the last pointer position, on a half or
// quarter pixel grid where they sit on it (a mouse's do) and by their bits otherwise, so that they
// come back exactly; the frame time is said once until it changes; a script line said before is
// said by its number.
class ReplayEventEncoder {
public:
  explicit ReplayEventEncoder(Vec2 startPosition) : last_(startPosition) {}

  void encode(const ReplayEvent& event, ByteWriter& out);
  // A run of frames, leaving the encoder as it was when `commit` is false: the open end of a
  // recording, written again as the run grows.
  void encodeFrames(std::uint32_t count, float seconds, ByteWriter& out, bool commit);
  // A pointer event with the frames of the current frame time that follow it.
  void encodePointer(const PointerEvent& pointer, std::uint32_t frames, ByteWriter& out,
                     bool commit);
  float frameSeconds() const { return frameSeconds_; }

private:
  Vec2 last_;
  float frameSeconds_ = 1.0f / 60.0f;
  std::map<std::string, std::uint32_t, std::less<>> lines_;
};

struct ParsedReplay {
  std::optional<Replay> replay;
  // Why the bytes are no replay, naming the byte where it went wrong.
  std::string error;
};

// Checks everything: the magic, the version, each block's length and check, every event. A
// file cut short or changed anywhere gives an error, never another match.
ParsedReplay parseReplay(std::span<const std::uint8_t> bytes);

// How much of a replay's bytes are whole, checked blocks from its start on: the first `count`
// blocks, `bytes` long (the first block counts the magic and the version with it). A game that
// stopped while it wrote a block leaves that block torn; the recording goes on after the last
// whole one. Nothing without a readable beginning.
struct WholeBlocks {
  std::size_t count = 0;
  std::size_t bytes = 0;
};
WholeBlocks wholeBlocks(std::span<const std::uint8_t> bytes);

} // namespace mw
