#pragma once

#include "engine/one_shot_starts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mw {

// Which sounds may play at once. The page plays each sound on a voice of its own; this decides
// which voice a new sound gets, with the desktop mixer's rule: a free voice if there is one,
// else the least important voice (highest priority number, the oldest of several) when the
// new sound is more important, else the sound is dropped. A one-shot clip's start follows the
// desktop's OneShotStarts as well: at most three voices of a clip at once, staggered, the rest
// making one of them louder, each strayed a little. It also knows whose sound each voice
// plays, so that a source can stop its own and have them follow its volume.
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
    // It plays a track of the score rather than a clip.
    bool track = false;
  };

  // A one-shot clip as it is asked for: `clip` is any number the caller gives each clip.
  struct OneShot {
    std::uint32_t clip = 0;
    std::optional<std::size_t> group;
    std::int32_t priority = 128;
    const void* owner = nullptr;
    float volume = 1; // 0 .. 1
    double pitch = 1;
  };
  // What became of it: a voice of its own, heard `delaySeconds` from now at `volume` and
  // `pitch` (strayed), or, `merged`, the voice of an earlier start of the clip at this moment,
  // which is to play at `volume` from now.
  struct Started {
    Grant grant;
    bool merged = false;
    float volume = 0;
    double pitch = 1;
    double delaySeconds = 0;
  };

  explicit VoicePool(std::size_t voiceCount = kDefaultVoiceCount);

  // A loop or a track, which never strays nor merges. `owner` is any address that names whose
  // sound it is, or null.
  std::optional<Grant> acquire(std::int32_t priority, const void* owner = nullptr,
                               bool loop = false, bool track = false);
  // A one-shot clip at `now`, in microseconds on any steady clock.
  std::optional<Started> start(const OneShot& sound, std::uint64_t now);
  void setVariation(const OneShotStarts::Variation& variation) { starts_.setVariation(variation); }

  // A sound ended by itself. Stale tickets change nothing.
  void release(std::size_t voice, std::uint32_t ticket);
  // Frees every voice of `owner` and returns them, for the page to stop.
  std::vector<Grant> stopOwnedBy(const void* owner) { return endVoicesOf(owner, false); }
  // `owner` is gone: its loops are freed and returned to be stopped; its other sounds play out
  // without an owner.
  std::vector<Grant> disown(const void* owner) { return endVoicesOf(owner, true); }
  // The voices of `owner` are to play at `volume` (0 .. 1): returned for the page to follow.
  std::vector<Grant> setVolumeOf(const void* owner, float volume);

  std::size_t busyCount() const;
  std::size_t voiceCount() const { return voices_.size(); }

private:
  struct Voice {
    bool busy = false;
    std::int32_t priority = 0;
    std::uint32_t ticket = 0;
    const void* owner = nullptr;
    bool loop = false;
    bool track = false;
    // For a one-shot clip, what OneShotStarts asks of the clip's other voices.
    std::optional<std::uint32_t> clip;
    std::optional<std::size_t> group;
    std::uint64_t startsAt = 0;
    float volume = 0;
  };

  std::optional<std::size_t> chooseVoice(std::int32_t priority) const;
  Grant take(std::size_t voice, std::int32_t priority, const void* owner, bool loop, bool track);
  std::span<const OneShotStarts::Companion> companionsOf(const OneShot& sound);
  std::vector<Grant> endVoicesOf(const void* owner, bool loopsOnly);

  std::vector<Voice> voices_;
  OneShotStarts starts_;
  std::vector<OneShotStarts::Companion> companions_;
  std::uint32_t nextTicket_ = 1;
};

} // namespace mw
