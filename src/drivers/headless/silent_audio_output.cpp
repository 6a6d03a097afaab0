/*
 * Fulfils the audio output interface with empty bodies, so each call returns at once and leaves
 * its source or group untouched.
 */
#include "drivers/headless/silent_audio_output.h"

namespace mw {

void SilentAudioOutput::play(const AudioSource&) {}
void SilentAudioOutput::stop(const AudioSource&) {}
void SilentAudioOutput::release(const AudioSource&) {}
void SilentAudioOutput::volumeChanged(const AudioSource&) {}
void SilentAudioOutput::groupVolumeChanged(const AudioMixerGroup&) {}

} // namespace mw
