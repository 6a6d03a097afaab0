#pragma once

#include "drivers/sdl/peak_limiter.h"
#include "engine/one_shot_starts.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace mw {

namespace music {
struct Score;
class TrackRenderer;
} // namespace music

// Mono samples in -1..1 at their own rate.
struct PcmClip {
  std::vector<float> samples;
  int sampleRate = 0;
};

// Plays clips and the layers of score tracks on a fixed number of voices, through nested groups
// whose volumes may change while they play, and mixes them in stereo into the output through a
// limiter. Not thread-safe: the audio output calls it under the device lock.
class VoiceMixer {
public:
  static constexpr std::size_t kDefaultVoiceCount = 32;
  // Volume changes and stops glide over this long rather than click.
  static constexpr double kGlideSeconds = 0.01;

  // How a clip is played.
  struct Sound {
    float volume = 1;
    float pitch = 1;
    std::int32_t priority = 128;
    bool loop = false;
    std::optional<std::size_t> group;
    // Whose sound it is, for stopping it: any address the caller likes, or null.
    const void* owner = nullptr;
  };

  struct Voice {
    const PcmClip* clip = nullptr;    // a clip, or
    std::optional<std::size_t> track; // a track of the score; neither when free
    std::optional<std::size_t> layer; // the track's layer, or every layer
    double position = 0;              // in clip samples
    double step = 0;                  // clip samples per output frame
    float volume = 0;
    float gain = 0; // what is applied now, gliding towards volume times the group's
    std::int32_t priority = 0;
    std::uint64_t serial = 0;   // start order, for choosing among equally unimportant voices
    std::uint64_t startsAt = 0; // the output frame it is first heard on
    std::uint64_t wait = 0;     // frames of silence before that, from the next mix
    bool loop = false;
    bool stopping = false; // fading out, then free
    std::optional<std::size_t> group;
    const void* owner = nullptr;
    bool busy() const { return clip != nullptr || track.has_value(); }
  };

  explicit VoiceMixer(int outputRate, std::size_t voiceCount = kDefaultVoiceCount);
  ~VoiceMixer();
  VoiceMixer(VoiceMixer&&) noexcept;
  VoiceMixer& operator=(VoiceMixer&&) noexcept;

  // Starts `clip`, which must outlive its voice, on a free voice, or on one that is fading out.
  // When every voice is busy a more important sound (lower priority number) takes the least
  // important voice, the oldest of several; a sound no more important than every playing one
  // is dropped. Also dropped: clips too short to play, pitches that never move forward and
  // groups that do not exist. A one-shot start follows the rules of OneShotStarts (how many
  // of a clip at once, the stagger, the variation). Returns the voice used, which is one
  // already playing the clip when this is one start too many of it at once.
  std::optional<std::size_t> start(const PcmClip& clip, const Sound& sound);

  // The score whose tracks `startTrack` plays, which must outlive the mixer's voices.
  void setScore(const music::Score* score) { score_ = score; }
  // Whether starting `track` needs a renderer: none of its layers is playing.
  bool needsRenderer(std::size_t track) const;
  // Starts `layer` of `track` (every layer when none). The layers of a track play from one
  // renderer, so a layer that starts while others play joins them where they are; a track none
  // of whose layers plays starts from its beginning on `fresh`, which the caller made at the
  // mixer's rate (and may leave null when `needsRenderer` said no). Pitch plays no part.
  std::optional<std::size_t> startTrack(std::size_t track, std::optional<std::size_t> layer,
                                        const Sound& sound,
                                        std::unique_ptr<music::TrackRenderer> fresh);

  // A new group, under `parent` (an existing group) or at the top. Its volume scales the voices
  // routed to it and to every group under it.
  std::optional<std::size_t> addGroup(std::optional<std::size_t> parent, float volume);
  void setGroupVolume(std::size_t group, float volume);
  // A group's own volume, 0 for a group that does not exist.
  float groupVolume(std::size_t group) const;
  std::size_t groupCount() const { return groups_.size(); }

  // Fades out every voice of `owner`.
  void stopOwnedBy(const void* owner);
  // `owner` is gone: its loops fade out, its other voices play on without an owner.
  void disown(const void* owner);
  // The voices of `owner` glide to `volume`.
  void setVolumeOf(const void* owner, float volume);

  // Overwrites `frames` interleaved frames of `channels` samples: left and right on the first
  // two, their middle on any others (and alone on a single channel).
  void mix(float* out, std::size_t frames, int channels);

  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // Muted voices go on playing silently, so unmuting resumes sounds where they would be.
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  // How one-shot clips stray from one start to the next; not at all until this is called.
  void setVariation(const OneShotStarts::Variation& variation) { starts_.setVariation(variation); }
  // Every clip's level in the mix, against the tracks': the headroom that sounds overlapping
  // in a busy moment need.
  void setClipLevel(float level);

  int outputRate() const { return outputRate_; }
  const std::vector<Voice>& voices() const { return voices_; }
  std::size_t activeVoiceCount() const;
  // How many frames after it is due a sound is heard: the limiter's look-ahead.
  std::size_t latencyFrames() const { return limiter_.latency(); }
  const PeakLimiter& limiter() const { return limiter_; }
  // The mix before the limiter, since the start: how many frames went past full scale on
  // either side (each one a clipped sample without the limiter) and the loudest.
  std::uint64_t framesOverFullScale() const { return framesOverFullScale_; }
  float peakBeforeLimiter() const { return peakBeforeLimiter_; }
  // Every frame mixed since the start: how far the sound has come.
  std::uint64_t framesMixed() const { return framesMixed_; }
  // Starts of a clip that went into a voice already playing it rather than a voice of their own.
  std::uint64_t mergedStarts() const { return mergedStarts_; }
  // The measures above and the limiter's, counted again from now.
  void restartMeasures();

private:
  struct Group {
    float volume = 1;
    std::optional<std::size_t> parent;
  };
  // A track as its voices hear it: one renderer for all its layers, rendered once a mix.
  struct Stream {
    std::unique_ptr<music::TrackRenderer> renderer;
    std::vector<float> block; // frames x layers x 2
  };

  std::optional<std::size_t> chooseVoice(std::int32_t priority) const;
  // The voices playing `clip` once in the group of `sound`, not fading out.
  std::span<const OneShotStarts::Companion> companionsOf(const PcmClip& clip, const Sound& sound);
  Voice& take(std::size_t index, const Sound& sound);
  float heardNow(const Voice& v) const;
  void renderStreams(std::size_t frames);
  void mixClip(Voice& voice, float groupGain, std::size_t frames);
  void mixTrack(Voice& voice, float groupGain, std::size_t frames);
  float glide(Voice& voice, float target) const;

  int outputRate_;
  float glideStep_;
  std::vector<Voice> voices_;
  std::vector<Group> groups_;
  std::vector<float> heard_;  // each group's volume times those above it, for one mix
  std::vector<float> middle_; // the clips, the same on both sides
  std::vector<float> left_;
  std::vector<float> right_;
  const music::Score* score_ = nullptr;
  std::vector<Stream> streams_; // by track
  PeakLimiter limiter_;
  OneShotStarts starts_;
  std::vector<OneShotStarts::Companion> companions_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t framesMixed_ = 0;
  float masterVolume_ = 1;
  float clipLevel_ = 1;
  bool muted_ = false;
  std::uint64_t framesOverFullScale_ = 0;
  float peakBeforeLimiter_ = 0;
  std::uint64_t mergedStarts_ = 0;
};

} // namespace mw
