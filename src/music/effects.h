#pragma once

#include "music/score.h"

#include <array>
#include <cstddef>
#include <vector>

namespace mw::music {

// A small room: four damped combs and two all-passes a side (the classic design), tuned a
// little apart left and right so that a mono send comes back wide.
class Reverb {
public:
  Reverb(const ReverbSettings& settings, int sampleRate);
  static constexpr std::size_t kMaxFrames = 64;
  // Adds the room's answer to `send` into both channels; at most kMaxFrames at once.
  void process(const float* send, float* left, float* right, std::size_t frames);

private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float kept = 0; // the damping's memory
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };

  std::array<Comb, 8> combs_;     // four left, four right
  std::array<AllPass, 4> passes_; // two left, two right
  float feedback_;
  float damping_;
  float level_;
};

// Repeats a beat-length apart, each a little darker, bouncing from side to side.
class Echo {
public:
  Echo(const EchoSettings& settings, double tempo, int sampleRate);
  void process(const float* send, float* left, float* right, std::size_t frames);

private:
  std::vector<float> left_;
  std::vector<float> right_;
  std::size_t at_ = 0;
  float feedback_;
  float level_;
  float darkLeft_ = 0;
  float darkRight_ = 0;
  float darkness_;
};

} // namespace mw::music
