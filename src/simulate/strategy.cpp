/*
 * Maps strategy names to the functions that make them, through one constant table that serves both
 * the list of names and the lookup. A new strategy needs only a row there.
 */
#include "simulate/strategy.h"

#include "simulate/players.h"

#include <array>

namespace mw {
namespace {

struct Entry {
  std::string_view name;
  std::unique_ptr<Strategy> (*make)();
};

constexpr std::array<Entry, 4> kStrategies = {{
    {"idle", makeIdlePlayer},
    {"simple", makeSimplePlayer},
    {"sensible", makeSensiblePlayer},
    {"merger", makeMergerPlayer},
}};

// Copied from the table at compile time, so the returned span stays valid for the whole program
// and keeps the table's order.
constexpr std::array<std::string_view, kStrategies.size()> kNames = [] {
  std::array<std::string_view, kStrategies.size()> names{};
  for (std::size_t i = 0; i < kStrategies.size(); ++i) {
    names[i] = kStrategies[i].name;
  }
  return names;
}();

} // namespace

std::span<const std::string_view> strategyNames() {
  return kNames;
}

std::unique_ptr<Strategy> makeStrategy(const std::string_view name) {
  for (const Entry& entry : kStrategies) {
    if (entry.name == name) {
      return entry.make();
    }
  }
  return nullptr;
}

} // namespace mw
