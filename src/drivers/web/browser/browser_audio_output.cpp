/*
 * Passes the engine's audio calls on to the page, which makes the sound, while the choice of voice
 * is made here. `play` obtains a voice and a ticket from the pool, and the pair goes with every
 * later call about that voice, back from the page too in `voiceEnded`. Mixer buses are sent before
 * the voice that plays through them.
 */
#include "drivers/web/browser/browser_audio_output.h"

#include <emscripten.h>

// The page's side of these calls is Module.mwPage, in web/mergewave.js.
EM_JS(int, pageCanPlay, (const char* clip, std::size_t length),
      { return Module['mwPage'].canPlay(UTF8ToString(clip, length)) ? 1 : 0; });

// Text crosses as pointer and length; `UTF8ToString` copies it during the call, so the page keeps
// no pointer into the program's memory.
EM_JS(void, pagePlayVoice,
      (std::size_t voice, std::uint32_t ticket, const char* clip, std::size_t length, float volume,
       float pitch, int loop, int bus),
      {
        Module['mwPage'].playVoice(voice, ticket, UTF8ToString(clip, length), volume, pitch, loop,
                                   bus);
      });

EM_JS(void, pageStopVoice, (std::size_t voice, std::uint32_t ticket),
      { Module['mwPage'].stopVoice(voice, ticket); });

EM_JS(void, pageSetBus, (int bus, int parent, float volume, const char* name, std::size_t length),
      { Module['mwPage'].setBus(bus, parent, volume, UTF8ToString(name, length)); });

namespace mw {
namespace {

// The page takes plain ints, so -1 stands for no bus: a bus without a parent, or a source without
// a group.
int busIndex(const std::optional<std::size_t> number) {
  return number ? static_cast<int>(*number) : -1;
}

} // namespace

int BrowserAudioOutput::bus(const AudioMixerGroup& group) {
  const std::vector<MixerBuses::Bus> route = buses_.route(group);
  for (const MixerBuses::Bus& b : route) {
    pageSetBus(busIndex(b.number), busIndex(b.parent), b.volume, b.name.data(), b.name.size());
  }
  // The route ends with the group's own bus, the one a voice is connected to.
  return busIndex(route.back().number);
}

void BrowserAudioOutput::play(const AudioSource& source) {
  // Written as a negation so that a NaN pitch is refused too; `pitch <= 0` would let it through.
  if (!source.clip || !(source.pitch > 0)) {
    return;
  }
  const std::string& name = source.clip->name();
  // Asked before a voice is acquired, so a clip that cannot play takes none.
  if (pageCanPlay(name.data(), name.size()) == 0) {
    return;
  }
  // The source's address is the owner's key, by which `stop` and `release` find its voices again.
  const std::optional<VoicePool::Grant> grant =
      voices_.acquire(source.priority, &source, source.loop);
  if (!grant) {
    return;
  }
  // NaN and negative volumes are silence; the page stops whatever the voice played before.
  const float volume = source.volume > 0 ? (source.volume < 1 ? source.volume : 1.0f) : 0.0f;
  const int group = source.group ? bus(*source.group.get()) : -1;
  pagePlayVoice(grant->voice, grant->ticket, name.data(), name.size(), volume, source.pitch,
                source.loop ? 1 : 0, group);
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

void BrowserAudioOutput::groupVolumeChanged(const AudioMixerGroup& group) {
  // A group without a bus needs nothing now: `play` sends the volumes along the route.
  if (buses_.find(group.name())) {
    bus(group);
  }
}

} // namespace mw
