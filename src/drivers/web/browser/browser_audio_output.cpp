/*
 * Turns the game's audio sources into voices that the page plays. `play` asks the page what it can
 * do with a clip's name now, then drops the source, queues it if it loops, or sends it down the
 * clip or track path, where the voice pool may grant a voice and a ticket. Later calls to the page
 * about that sound carry the same pair. Queued loops are held by bare address, so a source has to
 * be stopped or released before it is destroyed.
 */
#include "drivers/web/browser/browser_audio_output.h"

#include "engine/one_shot_starts.h"

#include <algorithm>
#include <emscripten.h>

// The page's side of these calls is Module.mwPage, in web/mergewave.js.
EM_JS(int, pageClipKind, (const char* clip, std::size_t length, int loop),
      { return Module['mwPage'].clipKind(UTF8ToString(clip, length), Boolean(loop)); });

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

// What the page can do with a clip's name now (web/page/sound.mjs, clipKind).
enum class ClipKind { Never = 0, Clip = 1, Track = 2, Later = 3 };

// The page takes plain ints, so a missing number crosses as -1; playClip and playTrack pass the
// same -1 for a source without a group.
int busIndex(const std::optional<std::size_t> number) {
  return number ? static_cast<int>(*number) : -1;
}

// NaN and negative volumes are silence.
float unitVolume(const float volume) {
  return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

// emscripten_get_now counts in milliseconds with a fraction, so 12.5 becomes 12500.
std::uint64_t microsecondsNow() {
  return static_cast<std::uint64_t>(emscripten_get_now() * 1000);
}

// A voice's gain in the page: the effects under their headroom, the music as it is.
float levelOf(const VoicePool::Grant& grant) {
  return grant.track ? 1.0f : OneShotStarts::kEffectsLevel;
}

} // namespace

BrowserAudioOutput::BrowserAudioOutput() {
  voices_.setVariation(OneShotStarts::kVariation);
}

int BrowserAudioOutput::bus(const AudioMixerGroup& group) {
  const std::vector<MixerBuses::Bus> route = buses_.route(group);
  // The whole route is sent at every call, which is how a changed volume in a group further up
  // reaches the page too. The last entry is the group's own bus, the one a voice plays into.
  for (const MixerBuses::Bus& b : route) {
    pageSetBus(busIndex(b.number), busIndex(b.parent), b.volume, b.name.data(), b.name.size());
  }
  return busIndex(route.back().number);
}

// Numbers names in order of first use: the first gets 0, the next 1. For a known name try_emplace
// inserts nothing and the old number comes back.
std::uint32_t BrowserAudioOutput::clipNumber(const std::string& name) {
  return clipNumbers_.try_emplace(name, static_cast<std::uint32_t>(clipNumbers_.size()))
      .first->second;
}

void BrowserAudioOutput::play(const AudioSource& source) {
  // Written as a negated comparison so that a NaN pitch is turned away along with zero and
  // negative ones.
  if (!source.clip || !(source.pitch > 0)) {
    return;
  }
  const std::string& name = source.clip->name();
  switch (static_cast<ClipKind>(pageClipKind(name.data(), name.size(), source.loop ? 1 : 0))) {
  case ClipKind::Clip:
    playClip(source);
    break;
  case ClipKind::Track:
    playTrack(source);
    break;
  case ClipKind::Later:
    // A source played twice while it waits is queued once, or soundsReady would start it twice. A
    // one-shot is dropped here, as it would come too late.
    if (source.loop &&
        std::find(waitingLoops_.begin(), waitingLoops_.end(), &source) == waitingLoops_.end()) {
      waitingLoops_.push_back(&source);
    }
    break;
  case ClipKind::Never:
    break;
  }
}

void BrowserAudioOutput::playClip(const AudioSource& source) {
  const std::string& name = source.clip->name();
  const int group = source.group ? bus(*source.group.get()) : -1;
  // Loops take a voice directly; only one-shots go through the pool's `start`, which can merge,
  // delay or refuse them.
  if (source.loop) {
    const std::optional<VoicePool::Grant> grant = voices_.acquire(source.priority, &source, true);
    if (grant) {
      pagePlayVoice(grant->voice, grant->ticket, name.data(), name.size(),
                    unitVolume(source.volume) * levelOf(*grant), source.pitch, 1, group, 0);
    }
    return;
  }
  VoicePool::OneShot sound;
  sound.clip = clipNumber(name);
  sound.group = group >= 0 ? std::optional<std::size_t>(group) : std::nullopt;
  sound.priority = source.priority;
  sound.owner = &source;
  // The pool is given the volume before the effects' level, here and in volumeChanged; levelOf is
  // applied only to what goes to the page.
  sound.volume = unitVolume(source.volume);
  sound.pitch = source.pitch;
  const std::optional<VoicePool::Started> started = voices_.start(sound, microsecondsNow());
  if (!started) {
    return;
  }
  const float gain = started->volume * levelOf(started->grant);
  if (started->merged) {
    // As loud as the starts together at once: a new attack, not a glide.
    pageSetVoiceVolume(started->grant.voice, started->grant.ticket, gain, 0);
    return;
  }
  // The page stops whatever the voice played before.
  pagePlayVoice(started->grant.voice, started->grant.ticket, name.data(), name.size(), gain,
                started->pitch, 0, group, started->delaySeconds);
}

void BrowserAudioOutput::playTrack(const AudioSource& source) {
  const std::optional<VoicePool::Grant> grant =
      voices_.acquire(source.priority, &source, source.loop, true);
  // Checked before the group is looked at, so a refused track sends the page nothing.
  if (!grant) {
    return;
  }
  const std::string& name = source.clip->name();
  const int group = source.group ? bus(*source.group.get()) : -1;
  // Pitch plays no part in a track, as on the desktop.
  pagePlayVoice(grant->voice, grant->ticket, name.data(), name.size(), unitVolume(source.volume), 1,
                source.loop ? 1 : 0, group, 0);
}

void BrowserAudioOutput::soundsReady() {
  // The list is emptied before the loop because `play` may queue a source again when the page
  // still answers Later; appending to the vector being walked could invalidate its iterators.
  const std::vector<const AudioSource*> waiting = std::move(waitingLoops_);
  waitingLoops_.clear();
  for (const AudioSource* const source : waiting) {
    play(*source);
  }
}

void BrowserAudioOutput::stop(const AudioSource& source) {
  // A loop still waiting has no voice yet, so the pool cannot know it; without this it would start
  // at the next soundsReady.
  std::erase(waitingLoops_, &source);
  for (const VoicePool::Grant& g : voices_.stopOwnedBy(&source)) {
    pageStopVoice(g.voice, g.ticket);
  }
}

void BrowserAudioOutput::release(const AudioSource& source) {
  std::erase(waitingLoops_, &source);
  for (const VoicePool::Grant& g : voices_.disown(&source)) {
    pageStopVoice(g.voice, g.ticket);
  }
}

void BrowserAudioOutput::volumeChanged(const AudioSource& source) {
  const float volume = unitVolume(source.volume);
  for (const VoicePool::Grant& g : voices_.setVolumeOf(&source, volume)) {
    pageSetVoiceVolume(g.voice, g.ticket, volume * levelOf(g), 1);
  }
}

void BrowserAudioOutput::groupVolumeChanged(const AudioMixerGroup& group) {
  // A group without a bus needs no update: `bus` sends its volume when a source first plays
  // through it.
  if (buses_.find(group.name())) {
    bus(group);
  }
}

} // namespace mw
