#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mw {

namespace music {
struct Score;
} // namespace music

// A clip that is a track of the score: "Sounds/music_match" is the track "match" with every
// layer, "Sounds/music_match/drive" its layer "drive" alone.
struct TrackClip {
  std::size_t track;
  std::optional<std::size_t> layer;
};

// The track (and layer) a clip's resource name stands for, if it stands for one.
std::optional<TrackClip> trackClipNamed(const music::Score& score, std::string_view name);

} // namespace mw
