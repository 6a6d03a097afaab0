#pragma once

#include "engine/world.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class MatchRecorder;

// What a player of the match can do and see, and nothing more: tap a board cell, click a
// button that shows, read the text of a label that shows. The interface is found by the names
// of its objects, as a person finds it by its captions.
class PlayerView {
public:
  // `recorder` (may be null) hears every tap and click, for the match's replay.
  explicit PlayerView(World& world, MatchRecorder* recorder = nullptr)
      : world_(world), recorder_(recorder) {}

  // The board cells, in the board's own order.
  std::size_t cellCount();
  // A finger on the cell, not on the interface.
  void tapCell(std::size_t index);
  // Presses the button if it shows; false, doing nothing, if it does not.
  bool click(std::string_view button);
  // Whether the interface object of that name is on the screen.
  bool shows(std::string_view name);
  // The text of the label if it shows.
  std::optional<std::string> read(std::string_view label);
  // The whole number a showing label ends with ("680", "Round: 5"); none for any other text.
  std::optional<std::int32_t> readNumber(std::string_view label);
  // Seconds on the player's own clock, which the one running the match moves on.
  double seconds() const { return seconds_; }
  void passTime(const double seconds) { seconds_ += seconds; }

private:
  GameObject* shown(std::string_view name);
  const std::vector<ObjectRef>& cells();

  struct Found {
    ObjectRef object;
    // The world's object set when the name was last looked for; a miss is looked for again
    // only once objects have come or gone.
    std::optional<std::uint64_t> lookedAt;
  };

  World& world_;
  MatchRecorder* recorder_;
  std::map<std::string, Found, std::less<>> byName_;
  std::vector<ObjectRef> cells_;
  double seconds_ = 0;
};

} // namespace mw
