/*
 * Numbers mixer groups by name and lists the buses from the top group down to a given one.
 */
#include "engine/mixer_buses.h"

#include <algorithm>

namespace mw {

std::vector<MixerBuses::Bus> MixerBuses::route(const AudioMixerGroup& group) {
  std::vector<const AudioMixerGroup*> chain;
  for (const AudioMixerGroup* g = &group; g != nullptr; g = g->parent()) {
    chain.push_back(g);
  }
  // The walk went upwards; reversed, each parent has its number before its child refers to it.
  std::reverse(chain.begin(), chain.end());
  std::vector<Bus> buses;
  for (const AudioMixerGroup* g : chain) {
    const std::optional<std::size_t> parent =
        buses.empty() ? std::nullopt : std::optional<std::size_t>(buses.back().number);
    // The map's size is read before inserting, so new names get 0, 1, 2; known names keep theirs.
    const auto [it, isNew] = numbers_.try_emplace(g->name(), numbers_.size());
    buses.push_back({it->second, parent, g->name(), g->volume(), isNew});
  }
  return buses;
}

std::optional<std::size_t> MixerBuses::find(const std::string_view groupName) const {
  const auto it = numbers_.find(groupName);
  return it == numbers_.end() ? std::nullopt : std::optional<std::size_t>(it->second);
}

} // namespace mw
