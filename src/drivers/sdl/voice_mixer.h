#pragma once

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

// Plays clips on a fixed number of voices and mixes them into the output. Not thread-safe:
// the audio output calls it under the device lock.
class VoiceMixer {
public:
  static constexpr std::size_t kDefaultVoiceCount = 24;

  struct Voice {
    const PcmClip* clip = nullptr; // null when the voice is free
    double position = 0;           // in clip samples
    double step = 0;               // clip samples per output frame
    float gain = 0;
    std::int32_t priority = 0;
    std::uint64_t serial = 0; // start order, for choosing among equally unimportant voices
  };

  explicit VoiceMixer(int outputRate, std::size_t voiceCount = kDefaultVoiceCount);

  // Starts `clip`, which must outlive its voice, on a free voice. When every voice is busy a
  // more important sound (lower priority number) takes the least important voice, the oldest
  // of several; a sound no more important than every playing one is dropped. Also dropped:
  // clips too short to play and pitches that never move forward. Returns the voice used.
  std::optional<std::size_t> start(const PcmClip& clip, float volume, float pitch,
                                   std::int32_t priority);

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

private:
  int outputRate_;
  std::vector<Voice> voices_;
  std::vector<float> sum_;
  std::uint64_t nextSerial_ = 1;
  float masterVolume_ = 1;
  bool muted_ = false;
};

} // namespace mw
