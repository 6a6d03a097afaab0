#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace mw {

// How an audio output starts one-shot sounds, the same on the desktop and in the page, so that
// a busy moment sounds alike on both. Starts of one clip close together are one moment (a
// frame's starts all fall within kAtOnceSeconds): they are heard on at most
// kStartsPerClipAtOnce voices, each kStaggerSeconds after the one before as a hand would strike
// rather than in phase, and past those a start makes the quietest of them louder. Each start on
// a voice of its own strays a little in pitch and level, by a generator of its own. Loops and
// the score's tracks never come here. Time is the output's own count (the desktop's output
// frames, the page's microseconds), given with how many of it make a second.
class OneShotStarts {
public:
  static constexpr double kAtOnceSeconds = 0.02;
  static constexpr int kStartsPerClipAtOnce = 3;
  static constexpr double kStaggerSeconds = 0.006;

  // How far a start may stray from how it was asked for: its pitch by up to `pitch` either way
  // (0.02 is 2 %), its level down by up to `level` (0.1 is 10 %).
  struct Variation {
    float pitch = 0;
    float level = 0;
  };
  // What the game's outputs use: enough that a sound heard again and again is not stamped.
  static constexpr Variation kVariation{0.015f, 0.11f};
  // The effects come 6 dB under full scale, each made to peak at -3 dBFS: the headroom a busy
  // moment's overlapping sounds need, so that the limiter seldom has to work (measured by
  // mergewave_mix_bench).
  static constexpr float kEffectsLevel = 0.5f;

  // A voice the output is playing the same clip on, in the same group, one-shot and not fading.
  struct Companion {
    std::size_t voice;
    std::uint64_t startsAt; // when it is first heard, perhaps still to come
    float volume;
  };
  struct Merge {
    std::size_t voice;
    float volume; // what that voice is to play at from now
  };
  struct Start {
    std::uint64_t startsAt; // when the new voice is first heard: now, or after a companion
    float volume;
    double pitch;
  };

  explicit OneShotStarts(double ticksPerSecond);

  void setVariation(const Variation& variation) { variation_ = variation; }

  // Whether a start at `volume` goes into one of `companions` instead of a voice of its own:
  // when this moment has its fill of them, the quietest, as loud as the two would be together
  // had they not started at once (their powers add).
  std::optional<Merge> merge(std::span<const Companion> companions, std::uint64_t now,
                             float volume) const;
  // A start on a voice of its own, after the moment's last companion by the stagger, strayed.
  Start start(std::span<const Companion> companions, std::uint64_t now, float volume, double pitch);

private:
  std::uint32_t nextRandom();

  std::uint64_t atOnce_;
  std::uint64_t stagger_;
  Variation variation_;
  std::uint32_t random_ = 0x2545F491U;
};

} // namespace mw
