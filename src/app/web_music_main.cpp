// The page's music: the score and the desktop's renderer as a wasm module of their own, which
// the page's music worker (web/music_worker.js) runs, after the first frame and the first touch.
// It has no main and imports next to nothing: the worker calls the functions below. Each
// renders at the rate of the page's audio, as the desktop renders at its device's, so that a
// block is the same bits in both.

#include "music/score.h"
#include "music/score_parser.h"
#include "music/track_renderer.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace {

// The score's text, built in (cmake/web_music.cmake).
constexpr unsigned char kScoreText[] = {
#include "score_text.inc"
};

// A track as the worker plays it: its renderer and the block it last rendered.
struct Stream {
  Stream(const mw::music::Score& score, const std::size_t track, const int rate)
      : renderer(score, track, rate) {}
  mw::music::TrackRenderer renderer;
  std::vector<float> block; // frames x layers x 2, as the renderer writes them
};

bool validTrack(const mw::music::Score& score, const int track) {
  return track >= 0 && static_cast<std::size_t>(track) < score.tracks.size();
}

} // namespace

extern "C" {

// The score, parsed, for the calls below; null if it does not read, which the score's tests
// rule out.
mw::music::Score* mw_music_score() {
  mw::music::ParsedScore parsed = mw::music::parseScore(
      std::string_view(reinterpret_cast<const char*>(kScoreText), sizeof kScoreText));
  return parsed.score ? new mw::music::Score(std::move(*parsed.score)) : nullptr;
}

int mw_music_track_count(const mw::music::Score* score) {
  return static_cast<int>(score->tracks.size());
}

const char* mw_music_track_name(const mw::music::Score* score, const int track) {
  return validTrack(*score, track) ? score->tracks[track].name.c_str() : "";
}

int mw_music_layer_count(const mw::music::Score* score, const int track) {
  return validTrack(*score, track) ? static_cast<int>(score->tracks[track].layers.size()) : 0;
}

const char* mw_music_layer_name(const mw::music::Score* score, const int track, const int layer) {
  if (!validTrack(*score, track) || layer < 0 ||
      static_cast<std::size_t>(layer) >= score->tracks[track].layers.size()) {
    return "";
  }
  return score->tracks[track].layers[layer].c_str();
}

// The track from its beginning, at `rate` frames a second; null for a track there is not.
Stream* mw_music_start(const mw::music::Score* score, const int track, const int rate) {
  return validTrack(*score, track) ? new Stream(*score, static_cast<std::size_t>(track), rate)
                                   : nullptr;
}

// The next `frames` frames of every layer, left then right, layer by layer; valid until the
// next call.
const float* mw_music_render(Stream* stream, const int frames) {
  const std::size_t count = frames > 0 ? static_cast<std::size_t>(frames) : 0;
  stream->block.resize(count * stream->renderer.layerCount() * 2);
  stream->renderer.render(stream->block.data(), count);
  return stream->block.data();
}

int mw_music_finished(const Stream* stream) {
  return stream->renderer.finished() ? 1 : 0;
}

void mw_music_stop(Stream* stream) {
  delete stream;
}

} // extern "C"
