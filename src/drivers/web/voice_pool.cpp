/*
 * Keeps a table of which voices are busy and for whom, and answers with grants for the caller to
 * act on; it plays nothing itself. acquire() and start() both pick with chooseVoice() and fill
 * with take(), but start() first tries to merge the sound into a voice already on its clip. A
 * voice stays busy until it is released, ended through its owner or taken over, so the caller has
 * to report sounds that finish.
 */
#include "drivers/web/voice_pool.h"

#include <algorithm>

namespace mw {
namespace {

constexpr double kMicrosecondsPerSecond = 1e6;

} // namespace

// At least one voice is made, since chooseVoice() reads voices_[0] when none is free.
VoicePool::VoicePool(const std::size_t voiceCount)
    : voices_(voiceCount < 1 ? 1 : voiceCount), starts_(kMicrosecondsPerSecond) {}

std::optional<std::size_t> VoicePool::chooseVoice(const std::int32_t priority) const {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].busy) {
      return i;
    }
  }
  // Tickets only grow, so the smaller ticket is the older sound.
  std::size_t weakest = 0;
  for (std::size_t i = 1; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    const Voice& w = voices_[weakest];
    // With priority 128 on ticket 5, 200 on ticket 9 and 200 on ticket 7, the last is the weakest.
    if (v.priority > w.priority || (v.priority == w.priority && v.ticket < w.ticket)) {
      weakest = i;
    }
  }
  // An equal priority does not displace: a new 128 against a weakest 128 is dropped.
  if (priority >= voices_[weakest].priority) {
    return std::nullopt;
  }
  return weakest;
}

VoicePool::Grant VoicePool::take(const std::size_t index, const std::int32_t priority,
                                 const void* const owner, const bool loop, const bool track) {
  Voice& voice = voices_[index];
  const bool replaces = voice.busy;
  // Wipes the clip and group too, else a loop on a former one-shot's voice would still count among
  // that clip's companions.
  voice = Voice{};
  voice.busy = true;
  voice.priority = priority;
  voice.ticket = nextTicket_++;
  voice.owner = owner;
  voice.loop = loop;
  voice.track = track;
  return Grant{index, voice.ticket, replaces, track};
}

std::optional<VoicePool::Grant> VoicePool::acquire(const std::int32_t priority,
                                                   const void* const owner, const bool loop,
                                                   const bool track) {
  const std::optional<std::size_t> chosen = chooseVoice(priority);
  if (!chosen) {
    return std::nullopt;
  }
  return take(*chosen, priority, owner, loop, track);
}

// The span looks into companions_, which the next call refills, so use it at once. Loops and
// tracks have no clip set and never match.
std::span<const OneShotStarts::Companion> VoicePool::companionsOf(const OneShot& sound) {
  companions_.clear();
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (v.busy && v.clip == sound.clip && v.group == sound.group) {
      companions_.push_back({i, v.startsAt, v.volume});
    }
  }
  return companions_;
}

std::optional<VoicePool::Started> VoicePool::start(const OneShot& sound, const std::uint64_t now) {
  if (const std::optional<OneShotStarts::Merge> merge =
          starts_.merge(companionsOf(sound), now, sound.volume)) {
    Voice& v = voices_[merge->voice];
    v.volume = merge->volume;
    // The earlier sound plays on under its own ticket, so nothing is replaced and only the volume
    // changes.
    return Started{Grant{merge->voice, v.ticket, false, false}, true, v.volume, 1, 0};
  }
  const std::optional<std::size_t> chosen = chooseVoice(sound.priority);
  if (!chosen) {
    return std::nullopt;
  }
  // Before the voice is taken: it may have been one of them.
  const OneShotStarts::Start s = starts_.start(companionsOf(sound), now, sound.volume, sound.pitch);
  const Grant grant = take(*chosen, sound.priority, sound.owner, false, false);
  Voice& v = voices_[*chosen];
  v.clip = sound.clip;
  v.group = sound.group;
  v.startsAt = s.startsAt;
  v.volume = s.volume;
  return Started{grant, false, s.volume, s.pitch,
                 static_cast<double>(s.startsAt - now) / kMicrosecondsPerSecond};
}

void VoicePool::release(const std::size_t voice, const std::uint32_t ticket) {
  if (voice < voices_.size() && voices_[voice].busy && voices_[voice].ticket == ticket) {
    voices_[voice].busy = false;
  }
}

std::vector<VoicePool::Grant> VoicePool::endVoicesOf(const void* const owner,
                                                     const bool loopsOnly) {
  std::vector<Grant> ended;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    // A null owner matches nothing, otherwise it would end all the sounds that have none.
    if (owner == nullptr || !v.busy || v.owner != owner) {
      continue;
    }
    if (loopsOnly && !v.loop) {
      // With the owner cleared, a later object at the same address cannot stop this sound or
      // change its volume.
      v.owner = nullptr;
    } else {
      v.busy = false;
      ended.push_back({i, v.ticket, false, v.track});
    }
  }
  return ended;
}

std::vector<VoicePool::Grant> VoicePool::setVolumeOf(const void* const owner, const float volume) {
  std::vector<Grant> playing;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (owner != nullptr && v.busy && v.owner == owner) {
      v.volume = volume;
      playing.push_back({i, v.ticket, false, v.track});
    }
  }
  return playing;
}

std::size_t VoicePool::busyCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; }));
}

} // namespace mw
