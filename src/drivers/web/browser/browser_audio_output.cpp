#include "drivers/web/browser/browser_audio_output.h"

#include "engine/one_shot_starts.h"

#include <algorithm>
#include <emscripten.h>

// The page's side of these calls is Module.mwPage, in web/mergewave.js.
EM_JS(int, pageCanPlay, (const char* clip, std::size_t length),
      { return Module['mwPage'].canPlay(UTF8ToString(clip, length)) ? 1 : 0; });

EM_JS(void, pagePlayVoice,
      (std::size_t voice, std::uint32_t ticket, const char* clip, std::size_t length, float volume,
       double pitch, int loop, int bus, double delay),
      {
        Module['mwPage'].playVoice(voice, ticket, UTF8ToString(clip, length), volume, pitch, loop,
                                   bus, delay);
      });

EM_JS(void, pageStopVoice, (std::size_t voice, std::uint32_t ticket),
      { Module['mwPage'].stopVoice(voice, ticket); });

EM_JS(void, pageSetVoiceVolume, (std::size_t voice, std::uint32_t ticket, float volume, int glide),
      { Module['mwPage'].setVoiceVolume(voice, ticket, volume, Boolean(glide)); });

EM_JS(void, pageSetBus, (int bus, int parent, float volume, const char* name, std::size_t length),
      { Module['mwPage'].setBus(bus, parent, volume, UTF8ToString(name, length)); });

namespace mw {
namespace {

int busIndex(const std::optional<std::size_t> number) {
  return number ? static_cast<int>(*number) : -1;
}

// NaN and negative volumes are silence.
float unitVolume(const float volume) {
  return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

std::uint64_t microsecondsNow() {
  return static_cast<std::uint64_t>(emscripten_get_now() * 1000);
}

} // namespace

BrowserAudioOutput::BrowserAudioOutput() {
  voices_.setVariation(OneShotStarts::kVariation);
}

int BrowserAudioOutput::bus(const AudioMixerGroup& group) {
  const std::vector<MixerBuses::Bus> route = buses_.route(group);
  for (const MixerBuses::Bus& b : route) {
    pageSetBus(busIndex(b.number), busIndex(b.parent), b.volume, b.name.data(), b.name.size());
  }
  return busIndex(route.back().number);
}

std::uint32_t BrowserAudioOutput::clipNumber(const std::string& name) {
  return clipNumbers_.try_emplace(name, static_cast<std::uint32_t>(clipNumbers_.size()))
      .first->second;
}

void BrowserAudioOutput::play(const AudioSource& source) {
  if (!source.clip || !(source.pitch > 0)) {
    return;
  }
  const std::string& name = source.clip->name();
  if (pageCanPlay(name.data(), name.size()) == 0) {
    return;
  }
  const int group = source.group ? bus(*source.group.get()) : -1;
  if (source.loop) {
    const std::optional<VoicePool::Grant> grant = voices_.acquire(source.priority, &source, true);
    if (grant) {
      pagePlayVoice(grant->voice, grant->ticket, name.data(), name.size(),
                    unitVolume(source.volume) * OneShotStarts::kEffectsLevel, source.pitch, 1,
                    group, 0);
    }
    return;
  }
  VoicePool::OneShot sound;
  sound.clip = clipNumber(name);
  sound.group = group >= 0 ? std::optional<std::size_t>(group) : std::nullopt;
  sound.priority = source.priority;
  sound.owner = &source;
  sound.volume = unitVolume(source.volume);
  sound.pitch = source.pitch;
  const std::optional<VoicePool::Started> started = voices_.start(sound, microsecondsNow());
  if (!started) {
    return;
  }
  const float gain = started->volume * OneShotStarts::kEffectsLevel;
  if (started->merged) {
    // As loud as the starts together at once: a new attack, not a glide.
    pageSetVoiceVolume(started->grant.voice, started->grant.ticket, gain, 0);
    return;
  }
  // The page stops whatever the voice played before.
  pagePlayVoice(started->grant.voice, started->grant.ticket, name.data(), name.size(), gain,
                started->pitch, 0, group, started->delaySeconds);
}

void BrowserAudioOutput::stop(const AudioSource& source) {
  for (const VoicePool::Grant& g : voices_.stopOwnedBy(&source)) {
    pageStopVoice(g.voice, g.ticket);
  }
}

void BrowserAudioOutput::release(const AudioSource& source) {
  for (const VoicePool::Grant& g : voices_.disown(&source)) {
    pageStopVoice(g.voice, g.ticket);
  }
}

void BrowserAudioOutput::volumeChanged(const AudioSource& source) {
  const float volume = unitVolume(source.volume);
  for (const VoicePool::Grant& g : voices_.setVolumeOf(&source, volume)) {
    pageSetVoiceVolume(g.voice, g.ticket, volume * OneShotStarts::kEffectsLevel, 1);
  }
}

void BrowserAudioOutput::groupVolumeChanged(const AudioMixerGroup& group) {
  if (buses_.find(group.name())) {
    bus(group);
  }
}

} // namespace mw
