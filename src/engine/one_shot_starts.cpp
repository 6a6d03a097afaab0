/*
 * Settles whether a clip about to start joins a voice already playing or gets a start time, volume
 * and pitch of its own. Ask merge first: start does not enforce the voice limit itself. Both judge
 * the moment from the companions and time passed in, and start also advances the generator by two
 * draws.
 */
#include "engine/one_shot_starts.h"

#include <algorithm>
#include <cmath>

namespace mw {

OneShotStarts::OneShotStarts(const double ticksPerSecond)
    : atOnce_(static_cast<std::uint64_t>(kAtOnceSeconds * ticksPerSecond)),
      stagger_(static_cast<std::uint64_t>(kStaggerSeconds * ticksPerSecond)) {}

// An xorshift step: a zero state would stay zero for good, so the seed must not be zero.
std::uint32_t OneShotStarts::nextRandom() {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return random_;
}

std::optional<OneShotStarts::Merge>
OneShotStarts::merge(const std::span<const Companion> companions, const std::uint64_t now,
                     const float volume) const {
  int atOnce = 0;
  const Companion* quietest = nullptr;
  for (const Companion& c : companions) {
    // Written as a sum because startsAt may lie ahead of now, where the unsigned now - startsAt
    // would wrap.
    if (c.startsAt + atOnce_ > now) {
      ++atOnce;
      if (quietest == nullptr || c.volume < quietest->volume) {
        quietest = &c;
      }
    }
  }
  if (atOnce < kStartsPerClipAtOnce) {
    return std::nullopt;
  }
  // Two sounds at 0.5 give sqrt(0.25 + 0.25), about 0.707.
  return Merge{quietest->voice,
               std::min(1.0f, std::sqrt(quietest->volume * quietest->volume + volume * volume))};
}

OneShotStarts::Start OneShotStarts::start(const std::span<const Companion> companions,
                                          const std::uint64_t now, const float volume,
                                          const double pitch) {
  std::optional<std::uint64_t> latest;
  for (const Companion& c : companions) {
    if (c.startsAt + atOnce_ > now) {
      latest = std::max(latest.value_or(0), c.startsAt);
    }
  }
  Start s{now, volume, pitch};
  // In microseconds the stagger is 6000, so with now and the latest companion both at 1000, this
  // start lands at 7000.
  if (latest && *latest + stagger_ > now) {
    s.startsAt = *latest + stagger_;
  }
  // Our own generator, never the game's: how a sound is heard changes nothing else.
  const float stray = static_cast<float>(nextRandom()) / 4294967296.0f * 2 - 1;
  const float softer = static_cast<float>(nextRandom()) / 4294967296.0f;
  s.pitch *= 1 + static_cast<double>(variation_.pitch * stray);
  s.volume *= 1 - variation_.level * softer;
  return s;
}

} // namespace mw
