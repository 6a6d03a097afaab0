#pragma once

#include "session/player_replays.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw::test {

// Sharing that keeps what it was given, and hands out a replay when asked for one.
class KeptSharing final : public ReplaySharing {
public:
  std::string share(std::span<const std::uint8_t> replay, std::string_view name) override {
    shared.emplace_back(replay.begin(), replay.end());
    names.emplace_back(name);
    return "Shared " + std::string(name);
  }
  void askForReplay(const std::function<void(std::vector<std::uint8_t>, std::string)>& open,
                    const std::function<void(std::string)>& tell) override {
    if (toHand.empty()) {
      tell("Nothing to hand");
    } else {
      open(toHand, "the test");
    }
  }

  std::vector<std::vector<std::uint8_t>> shared;
  std::vector<std::string> names;
  std::vector<std::uint8_t> toHand;
};

} // namespace mw::test
