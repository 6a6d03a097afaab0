/*
 * Resolves a clip's resource name to indices into the score, by exact comparison of the track and
 * layer names. The indices hold only as long as the score's tracks and layers keep their order.
 */
#include "drivers/sdl/track_clips.h"

#include "music/score.h"

#include <algorithm>

namespace mw {
namespace {

constexpr std::string_view kMusicPrefix = "Sounds/music_";

} // namespace

std::optional<TrackClip> trackClipNamed(const music::Score& score, const std::string_view name) {
  if (name.substr(0, kMusicPrefix.size()) != kMusicPrefix) {
    return std::nullopt;
  }
  const std::string_view rest = name.substr(kMusicPrefix.size());
  // Without a slash this is npos, and substr then takes the whole rest as the track name.
  const std::size_t slash = rest.find('/');
  const std::string_view trackName = rest.substr(0, slash);
  for (std::size_t t = 0; t < score.tracks.size(); ++t) {
    const music::Track& track = score.tracks[t];
    if (track.name != trackName) {
      continue;
    }
    if (slash == std::string_view::npos) {
      return TrackClip{t, std::nullopt};
    }
    const auto layer = std::find(track.layers.begin(), track.layers.end(), rest.substr(slash + 1));
    // An unknown layer makes the whole name fail rather than falling back to the full track.
    if (layer == track.layers.end()) {
      return std::nullopt;
    }
    return TrackClip{t, static_cast<std::size_t>(layer - track.layers.begin())};
  }
  return std::nullopt;
}

} // namespace mw
