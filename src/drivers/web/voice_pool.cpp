/*
 * Hands out a fixed set of voices and remembers who holds each. acquire marks a voice busy and
 * stamps it with a new ticket; the voice becomes free again through release with that same ticket,
 * or through endVoicesOf when its owner stops or goes away.
 */
#include "drivers/web/voice_pool.h"

#include <algorithm>

namespace mw {

// At least one voice, because acquire reads voice 0 when it finds none free.
VoicePool::VoicePool(const std::size_t voiceCount) : voices_(voiceCount < 1 ? 1 : voiceCount) {}

std::optional<VoicePool::Grant> VoicePool::acquire(const std::int32_t priority,
                                                   const void* const owner, const bool loop) {
  std::size_t chosen = voices_.size();
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].busy) {
      chosen = i;
      break;
    }
  }
  bool replaces = false;
  if (chosen == voices_.size()) {
    // Tickets only grow, so the smaller ticket is the older sound.
    std::size_t weakest = 0;
    for (std::size_t i = 1; i < voices_.size(); ++i) {
      const Voice& v = voices_[i];
      const Voice& w = voices_[weakest];
      if (v.priority > w.priority || (v.priority == w.priority && v.ticket < w.ticket)) {
        weakest = i;
      }
    }
    // An equal number does not win: with priorities 100, 200 and 200 and tickets 5, 9 and 7, the
    // third voice is weakest; a new sound of 200 is dropped, one of 150 takes it.
    if (priority >= voices_[weakest].priority) {
      return std::nullopt;
    }
    chosen = weakest;
    replaces = true;
  }
  Voice& voice = voices_[chosen];
  voice.busy = true;
  voice.priority = priority;
  voice.ticket = nextTicket_++;
  voice.owner = owner;
  voice.loop = loop;
  return Grant{chosen, voice.ticket, replaces};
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
    // Null is what ownerless sounds carry, so it must not match them.
    if (owner == nullptr || !v.busy || v.owner != owner) {
      continue;
    }
    if (loopsOnly && !v.loop) {
      // Clearing the owner keeps a later object at the same address from stopping this sound.
      v.owner = nullptr;
    } else {
      v.busy = false;
      ended.push_back({i, v.ticket, false});
    }
  }
  return ended;
}

std::size_t VoicePool::busyCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; }));
}

} // namespace mw
