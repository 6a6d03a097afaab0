#pragma once

#include "drivers/web/voice_pool.h"
#include "engine/audio.h"
#include "engine/mixer_buses.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mw {

// Plays sources with the page's WebAudio context: the clip of the source's resource name
// ("Sounds/s_Tank" is the effect whose WAV file the desktop plays, made by the page's effects
// worker after the first frame with the desktop's synthesiser), or
// the track of the score it names ("Sounds/music_match/drive" is the layer "drive" of the
// track "match", rendered by the page's music worker), at its volume, which it follows while
// it plays, its pitch as the playback rate, looping or not, on a voice the pool grants by
// priority, through a gain node for its mixer group and each group above it, then the page's
// limiter. One-shot clips start as on the desktop (OneShotStarts) and sit under the effects'
// headroom. Until the first touch unlocks audio, and for an effect the page has not made yet,
// sounds are dropped rather than saved up for later; but a loop waits for the page to say it
// can play more, so that the menu's music starts once the music is there.
class BrowserAudioOutput final : public AudioOutput {
public:
  BrowserAudioOutput();

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void release(const AudioSource& source) override;
  void volumeChanged(const AudioSource& source) override;
  void groupVolumeChanged(const AudioMixerGroup& group) override;
  // The page heard a voice end by itself.
  void voiceEnded(std::size_t voice, std::uint32_t ticket) { voices_.release(voice, ticket); }
  // The page can play more than before (the music came): the loops that wait start now.
  void soundsReady();
  std::size_t busyVoices() const { return voices_.busyCount(); }

private:
  // The page's bus for `group`, made or brought up to date with each group above it.
  int bus(const AudioMixerGroup& group);
  void playClip(const AudioSource& source);
  void playTrack(const AudioSource& source);
  std::uint32_t clipNumber(const std::string& name);

  VoicePool voices_;
  MixerBuses buses_;
  std::map<std::string, std::uint32_t, std::less<>> clipNumbers_;
  // Loops asked for before the page could play them.
  std::vector<const AudioSource*> waitingLoops_;
};

} // namespace mw
