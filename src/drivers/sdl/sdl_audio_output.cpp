/*
 * Connects the game's audio sources to a voice mixer that SDL's audio thread pulls from. The
 * constructor opens the device, builds the mixer at the device's rate, loads the score and only
 * then unpauses. A play request resolves the clip's name first as a score track, then as a WAV
 * file, routes the source's group to a bus and starts a voice under the device lock. Later calls
 * find that voice by the address of its source. Clips and buses are kept for the life of the
 * output.
 */
#include "drivers/sdl/sdl_audio_output.h"

#include "drivers/sdl/track_clips.h"
#include "drivers/sdl/wav_clip_loader.h"
#include "engine/one_shot_starts.h"
#include "music/score_parser.h"
#include "music/track_renderer.h"

#include <SDL.h>
#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

namespace mw {
namespace {

constexpr int kPreferredRate = 48000;
// About 11 ms at 48 kHz: short enough that a shot is heard with its muzzle flash.
constexpr Uint16 kBufferFrames = 512;
constexpr std::string_view kScoreFile = "/music/mergewave.score";

// Holds the device lock for a scope, so the callback never sees a half-started voice.
class DeviceLock {
public:
  // Device 0 means none was opened; the lock then does nothing, so the queries below can take it
  // unconditionally.
  explicit DeviceLock(const SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) {
      SDL_LockAudioDevice(device_);
    }
  }
  ~DeviceLock() {
    if (device_ != 0) {
      SDL_UnlockAudioDevice(device_);
    }
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

private:
  SDL_AudioDeviceID device_;
};

} // namespace

SdlAudioOutput::SdlAudioOutput(std::string assetsDirectory, std::ostream& warnings)
    : assetsDirectory_(std::move(assetsDirectory)), warnings_(warnings) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warnings_ << "mergewave: no audio (" << SDL_GetError() << "); the game plays silently\n";
    return;
  }
  // Set before the device is opened, so that the destructor shuts the subsystem down even if
  // opening fails.
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = kPreferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioOutput::fillBuffer;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Rate and channel count may differ from those asked for, so `have` is what counts from here on.
  // The format may not change, which lets the callback treat the stream as floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    warnings_ << "mergewave: no audio device (" << SDL_GetError() << "); the game plays silently\n";
    return;
  }
  channels_ = have.channels;
  mixer_.emplace(have.freq);
  mixer_->setVariation(OneShotStarts::kVariation);
  mixer_->setClipLevel(OneShotStarts::kEffectsLevel);
  // The score is a few kB of text: read now, it costs nothing later.
  std::ifstream scoreFile(assetsDirectory_ + std::string(kScoreFile));
  std::stringstream text;
  text << scoreFile.rdbuf();
  music::ParsedScore parsed = music::parseScore(text.str());
  // The stream's state tells whether the file opened, as reading through rdbuf() leaves it alone;
  // a file that opened but did not parse is reported with the parser's error.
  if (!scoreFile || !parsed.score) {
    warnings_ << "mergewave: cannot read the music in " << assetsDirectory_ << kScoreFile << " ("
              << (scoreFile ? parsed.error : "no such file") << "); the game plays without it\n";
  } else {
    score_ = std::make_unique<music::Score>(std::move(*parsed.score));
    mixer_->setScore(score_.get());
  }
  // Devices open paused: the callback starts only once the mixer exists.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing the device ends the callback, so it must happen before the members the callback uses
  // are destroyed.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
  }
  if (audioStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioOutput::fillBuffer(void* const self, std::uint8_t* const stream, const int length) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  // The length is in bytes: 4096 bytes are 1024 floats, or 512 frames in stereo.
  const auto samples = static_cast<std::size_t>(length) / sizeof(float);
  const auto channels = static_cast<std::size_t>(output.channels_ > 0 ? output.channels_ : 1);
  output.mixer_->mix(reinterpret_cast<float*>(stream), samples / channels, output.channels_);
}

const PcmClip* SdlAudioOutput::clip(const std::string_view name) {
  const auto found = clips_.find(name);
  if (found != clips_.end()) {
    return found->second.get();
  }
  const std::string path = assetsDirectory_ + "/" + std::string(name) + ".wav";
  std::string error;
  std::unique_ptr<PcmClip> loaded = loadWavClip(path, error);
  if (!loaded) {
    warnings_ << "mergewave: cannot read sound " << path << " (" << error << "); it stays silent\n";
  }
  // The clip sits on the heap behind a unique_ptr and no entry is erased, so this pointer stays
  // good as the map grows. It is taken before the move empties `loaded`.
  const PcmClip* result = loaded.get();
  // Loading happens outside the device lock; the map is only read on this thread.
  clips_.emplace(std::string(name), std::move(loaded));
  return result;
}

bool SdlAudioOutput::preload(const std::string_view clipName) {
  // A score track needs no file and counts as ready at once; other names are loaded into the cache
  // by clip().
  return hasDevice() && (trackClip(clipName) || clip(clipName) != nullptr);
}

std::optional<TrackClip> SdlAudioOutput::trackClip(const std::string_view name) const {
  return score_ ? trackClipNamed(*score_, name) : std::nullopt;
}

std::optional<std::size_t> SdlAudioOutput::bus(const AudioMixerGroup& group) {
  // Buses are numbered in the order they are made, as the mixer numbers its groups.
  for (const MixerBuses::Bus& b : buses_.route(group)) {
    // The mixer and `buses_` must stay in step: a group added to the mixer anywhere else would
    // shift the numbers. This changes the mixer, so the caller must hold the device lock.
    if (b.isNew) {
      mixer_->addGroup(b.parent, b.volume);
    } else {
      mixer_->setGroupVolume(b.number, b.volume);
    }
  }
  return buses_.find(group.name());
}

VoiceMixer::Sound SdlAudioOutput::soundOf(const AudioSource& source) {
  // The address of the source marks the voice as its own; stop, release and volume changes look it
  // up by that. Without a group, `sound.group` keeps its default.
  VoiceMixer::Sound sound{source.volume, source.pitch, source.priority, source.loop, {}, &source};
  if (source.group) {
    sound.group = bus(*source.group.get());
  }
  return sound;
}

void SdlAudioOutput::play(const AudioSource& source) {
  if (!hasDevice() || !source.clip) {
    return;
  }
  // Tracks go first, so a WAV file with the same name as a score track is not looked for.
  if (const std::optional<TrackClip> track = trackClip(source.clip->name())) {
    playTrack(source, *track);
    return;
  }
  const PcmClip* const pcm = clip(source.clip->name());
  if (pcm == nullptr) {
    return;
  }
  // Taken after clip(), which may read the disk, and before soundOf(), which may add buses to the
  // mixer.
  const DeviceLock lock(device_);
  mixer_->start(*pcm, soundOf(source));
}

void SdlAudioOutput::playTrack(const AudioSource& source, const TrackClip& clip) {
  // A track that starts needs a renderer, made here and not under the lock, which would keep
  // the callback waiting; one whose other layers play joins them.
  bool needed = false;
  {
    const DeviceLock lock(device_);
    needed = mixer_->needsRenderer(clip.track);
  }
  std::unique_ptr<music::TrackRenderer> fresh;
  // When the track needs no renderer, `fresh` stays null and startTrack gets the null pointer.
  if (needed) {
    fresh = std::make_unique<music::TrackRenderer>(*score_, clip.track, mixer_->outputRate());
  }
  const DeviceLock lock(device_);
  mixer_->startTrack(clip.track, clip.layer, soundOf(source), std::move(fresh));
}

void SdlAudioOutput::stop(const AudioSource& source) {
  if (hasDevice()) {
    const DeviceLock lock(device_);
    mixer_->stopOwnedBy(&source);
  }
}

void SdlAudioOutput::release(const AudioSource& source) {
  if (hasDevice()) {
    const DeviceLock lock(device_);
    mixer_->disown(&source);
  }
}

void SdlAudioOutput::volumeChanged(const AudioSource& source) {
  if (hasDevice()) {
    const DeviceLock lock(device_);
    mixer_->setVolumeOf(&source, source.volume);
  }
}

void SdlAudioOutput::groupVolumeChanged(const AudioMixerGroup& group) {
  // A group that has had no sound routed to it has no bus and is skipped; bus() passes on its
  // volume when one is.
  const std::optional<std::size_t> number = buses_.find(group.name());
  if (hasDevice() && number) {
    const DeviceLock lock(device_);
    mixer_->setGroupVolume(*number, group.volume());
  }
}

void SdlAudioOutput::setEffectsVolume(const float volume) {
  // Written so that NaN, which fails the comparison, gives 0 as negative values do; 1.5 becomes 1.
  effectsVolume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
  if (mixer_) {
    const DeviceLock lock(device_);
    mixer_->setMasterVolume(effectsVolume_);
  }
}

void SdlAudioOutput::setMuted(const bool muted) {
  // Kept apart from the effects volume, so unmuting needs no volume restored.
  muted_ = muted;
  if (mixer_) {
    const DeviceLock lock(device_);
    mixer_->setMuted(muted_);
  }
}

std::size_t SdlAudioOutput::activeVoiceCount() const {
  const DeviceLock lock(device_);
  return mixer_ ? mixer_->activeVoiceCount() : 0;
}

double SdlAudioOutput::secondsMixed() const {
  const DeviceLock lock(device_);
  // Counts frames at the device's actual rate: 96000 frames at 48000 Hz are 2 seconds.
  return mixer_ ? static_cast<double>(mixer_->framesMixed()) /
                      static_cast<double>(mixer_->outputRate())
                : 0;
}

std::optional<float> SdlAudioOutput::busVolume(const std::string_view groupName) const {
  const std::optional<std::size_t> number = buses_.find(groupName);
  if (!mixer_ || !number) {
    return std::nullopt;
  }
  const DeviceLock lock(device_);
  return mixer_->groupVolume(*number);
}

} // namespace mw
