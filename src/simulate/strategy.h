#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace mw {

class PlayerView;

// A way of playing a match as a person would: it looks at the screen and acts through the
// view alone. Each match gets a fresh one.
class Strategy {
public:
  virtual ~Strategy() = default;
  // One look at the screen and at most one tap or click; the match runs a few frames between
  // two looks, so that the screen has answered the last action.
  virtual void act(PlayerView& view) = 0;
};

// The strategies by name, in the order reports list them.
std::span<const std::string_view> strategyNames();
// Null for a name that is not among them.
std::unique_ptr<Strategy> makeStrategy(std::string_view name);

} // namespace mw
