#pragma once

#include <cstddef>
#include <cstdint>

// What a replay may hold, and so what loading, verifying or watching one may cost. Each bound
// is about ten times the most that real matches make (docs/replays.md lists them beside what
// was measured), so that no player's match comes near, while a made-up file or link is refused
// with a message before it makes the game hold more than a few tens of megabytes or play for
// longer than the frames allow.
namespace mw::replay_bounds {

// The file, and what a link unpacks to. Real: 22 kB at most.
inline constexpr std::size_t kMostBytes = std::size_t{1} << 20;
// A file read to find a replay in: room for a text file with a link to the largest replay.
inline constexpr std::size_t kMostFileBytes = 2 * kMostBytes;
// Frames in the match. Real: 129 thousand for 30 waves; an hour in the extra wave adds 216
// thousand.
inline constexpr std::uint64_t kMostFrames = 3'600'000;
// Events of every kind, frames and runs of frames included. Real: 12 thousand at most.
inline constexpr std::size_t kMostEvents = 250'000;
// What is given between two frames. Real: 27 at most (a script's lines), 4 for a person.
inline constexpr std::size_t kMostEventsBetweenFrames = 300;
// One script line or stored key. Real: 96 bytes.
inline constexpr std::size_t kLongestText = 1024;
// Script lines and keys in all, as the events hold them. Real: 192 kB.
inline constexpr std::size_t kMostTextBytes = std::size_t{4} << 20;

} // namespace mw::replay_bounds
