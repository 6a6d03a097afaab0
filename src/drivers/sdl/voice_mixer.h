#pragma once

#include "drivers/sdl/peak_limiter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace mw {

// Mono samples in -1..1 at their own rate.
struct PcmClip {
  std::vector<float> samples;
  int sampleRate = 0;
};

// Plays clips on a fixed number of voices, through nested groups whose volumes may change while
// they play, and mixes them into the output through a limiter. Not thread-safe: the audio
// output calls it under the device lock.
class VoiceMixer {
public:
  static constexpr std::size_t kDefaultVoiceCount = 24;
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
    const PcmClip* clip = nullptr; // null when the voice is free
    double position = 0;           // in clip samples
    double step = 0;               // clip samples per output frame
    float volume = 0;
    float gain = 0; // what is applied now, gliding towards volume times the group's
    std::int32_t priority = 0;
    std::uint64_t serial = 0; // start order, for choosing among equally unimportant voices
    bool loop = false;
    bool stopping = false; // fading out, then free
    std::optional<std::size_t> group;
    const void* owner = nullptr;
  };

  explicit VoiceMixer(int outputRate, std::size_t voiceCount = kDefaultVoiceCount);

  // Starts `clip`, which must outlive its voice, on a free voice, or on one that is fading out.
  // When every voice is busy a more important sound (lower priority number) takes the least
  // important voice, the oldest of several; a sound no more important than every playing one
  // is dropped. Also dropped: clips too short to play, pitches that never move forward and
  // groups that do not exist. Returns the voice used.
  std::optional<std::size_t> start(const PcmClip& clip, const Sound& sound);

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

  // Overwrites `frames` interleaved frames of `channels` samples, the same on every channel.
  void mix(float* out, std::size_t frames, int channels);

  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // Muted voices go on playing silently, so unmuting resumes sounds where they would be.
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  int outputRate() const { return outputRate_; }
  const std::vector<Voice>& voices() const { return voices_; }
  std::size_t activeVoiceCount() const;
  // How many frames after it is due a sound is heard: the limiter's look-ahead.
  std::size_t latencyFrames() const { return limiter_.latency(); }
  const PeakLimiter& limiter() const { return limiter_; }
  // The mix before the limiter, since the start: how many frames went past full scale (each
  // one a clipped sample without the limiter) and the loudest.
  std::uint64_t framesOverFullScale() const { return framesOverFullScale_; }
  float peakBeforeLimiter() const { return peakBeforeLimiter_; }
  // Every frame mixed since the start: how far the sound has come.
  std::uint64_t framesMixed() const { return framesMixed_; }

private:
  struct Group {
    float volume = 1;
    std::optional<std::size_t> parent;
  };

  std::optional<std::size_t> chooseVoice(std::int32_t priority) const;
  void mixVoice(Voice& voice, float groupGain, std::size_t frames);

  int outputRate_;
  float glideStep_;
  std::vector<Voice> voices_;
  std::vector<Group> groups_;
  std::vector<float> heard_; // each group's volume times those above it, for one mix
  std::vector<float> sum_;
  PeakLimiter limiter_;
  std::uint64_t nextSerial_ = 1;
  float masterVolume_ = 1;
  bool muted_ = false;
  std::uint64_t framesOverFullScale_ = 0;
  float peakBeforeLimiter_ = 0;
  std::uint64_t framesMixed_ = 0;
};

} // namespace mw
