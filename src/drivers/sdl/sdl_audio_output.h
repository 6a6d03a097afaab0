#pragma once

#include "drivers/sdl/track_clips.h"
#include "drivers/sdl/voice_mixer.h"
#include "engine/audio.h"
#include "engine/mixer_buses.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// Plays sources on the default audio device, mixing in SDL's audio callback, on SDL's audio
// thread: every call into the mixer holds the device lock. A clip's resource name is its file:
// "Sounds/s_Tank" is <assets>/Sounds/s_Tank.wav, read on first use; but the music comes from
// the score, <assets>/music/mergewave.score, rendered as it plays: "Sounds/music_match" is the
// score's track "match" with all its layers, "Sounds/music_match/drive" its layer "drive"
// alone. Each mixer group is a bus of the mixer, made the first time a sound is routed to it.
// Without a device every sound plays silently.
class SdlAudioOutput final : public AudioOutput {
public:
  // `warnings` hears once that there is no device, and once about each clip that cannot be
  // read; it must outlive the output.
  SdlAudioOutput(std::string assetsDirectory, std::ostream& warnings);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void release(const AudioSource& source) override;
  void volumeChanged(const AudioSource& source) override;
  void groupVolumeChanged(const AudioMixerGroup& group) override;
  // Reads a clip before its first play, so that the first shot does not wait for the disk.
  bool preload(std::string_view clipName);

  // Scales every sound, 0..1; kept when there is no device.
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }
  // Silence whatever the groups' volumes say (the command line's --mute).
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  bool hasDevice() const { return device_ != 0; }
  std::size_t activeVoiceCount() const;
  // The sound the device has mixed so far, in seconds: what has been played, whatever the clock.
  double secondsMixed() const;
  // The volume the mixer's bus for that group is at; none before a sound was routed to it.
  std::optional<float> busVolume(std::string_view groupName) const;

private:
  static void fillBuffer(void* self, std::uint8_t* stream, int length);
  const PcmClip* clip(std::string_view name);
  // The score's track (and layer) a clip's name stands for, if it stands for one.
  std::optional<TrackClip> trackClip(std::string_view name) const;
  void playTrack(const AudioSource& source, const TrackClip& clip);
  VoiceMixer::Sound soundOf(const AudioSource& source);
  // The mixer's bus for `group`, with the volumes of its chain brought up to date.
  std::optional<std::size_t> bus(const AudioMixerGroup& group);

  std::string assetsDirectory_;
  std::ostream& warnings_;
  // Null entries are clips that failed to load, so they are reported once.
  std::map<std::string, std::unique_ptr<PcmClip>, std::less<>> clips_;
  std::unique_ptr<music::Score> score_;
  std::optional<VoiceMixer> mixer_;
  MixerBuses buses_;
  std::uint32_t device_ = 0;
  int channels_ = 0;
  float effectsVolume_ = 1;
  bool muted_ = false;
  bool audioStarted_ = false;
};

} // namespace mw
