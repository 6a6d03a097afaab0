#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace mw {

// Which sounds may play at once. The page plays each sound on a voice of its own; this decides
// which voice a new sound gets, with the desktop mixer's rule: a free voice if there is one,
// else the least important voice (highest priority number, the oldest of several) when the
// new sound is more important, else the sound is dropped. It also knows whose sound each voice
// plays, so that a source can stop its own.
class VoicePool {
public:
  static constexpr std::size_t kDefaultVoiceCount = 24;

  struct Grant {
    std::size_t voice = 0;
    // Names this use of the voice, so that a sound that ends after its voice was taken over
    // does not free the newer sound's voice.
    std::uint32_t ticket = 0;
    // A sound was playing there and must stop.
    bool replaces = false;
  };

  explicit VoicePool(std::size_t voiceCount = kDefaultVoiceCount);

  // `owner` is any address that names whose sound it is, or null.
  std::optional<Grant> acquire(std::int32_t priority, const void* owner = nullptr,
                               bool loop = false);
  // A sound ended by itself. Stale tickets change nothing.
  void release(std::size_t voice, std::uint32_t ticket);
  // Frees every voice of `owner` and returns them, for the page to stop.
  std::vector<Grant> stopOwnedBy(const void* owner) { return endVoicesOf(owner, false); }
  // `owner` is gone: its loops are freed and returned to be stopped; its other sounds play out
  // without an owner.
  std::vector<Grant> disown(const void* owner) { return endVoicesOf(owner, true); }

  std::size_t busyCount() const;
  std::size_t voiceCount() const { return voices_.size(); }

private:
  std::vector<Grant> endVoicesOf(const void* owner, bool loopsOnly);

  struct Voice {
    bool busy = false;
    std::int32_t priority = 0;
    std::uint32_t ticket = 0;
    const void* owner = nullptr;
    bool loop = false;
  };

  std::vector<Voice> voices_;
  std::uint32_t nextTicket_ = 1;
};

} // namespace mw
