#pragma once

#include "engine/audio.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// For an audio output: a bus number for each mixer group it meets, kept by the group's name,
// so that the output's buses stay right when the assets that named them are gone or replaced.
class MixerBuses {
public:
  struct Bus {
    std::size_t number;
    std::optional<std::size_t> parent;
    std::string_view name; // the group's, while the group lives
    float volume;          // the group's own
    bool isNew;            // the output has to make this bus
  };

  // The buses from the top group down to `group`; a bus is numbered the first time its group is
  // met, parents before their groups, counting up from 0.
  std::vector<Bus> route(const AudioMixerGroup& group);
  std::optional<std::size_t> find(std::string_view groupName) const;

private:
  std::map<std::string, std::size_t, std::less<>> numbers_;
};

} // namespace mw
