#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace mw {

class PlayerView;

// What a player remembers of the board: a person sees it, but the view shows only the
// interface, so the hand keeps track of what it put where and learns the rest from taps.
enum class CellMemory : std::uint8_t {
  Free,
  Tower,
  Generator,
  // Something stands there (a tap in build mode placed nothing), tower or generator.
  Taken,
  // It may have changed: a merge freed some other cell, or a generator wore out.
  Unsure,
};

// Moves that take several taps and clicks, played one action per step of the player, in the
// order they were asked for. Each action's effect is looked at in the next step, as a person
// sees the screen answer a tap.
class BoardHand {
public:
  bool busy() const { return !moves_.empty(); }
  // The next action of the move under way.
  void step(PlayerView& view);

  // Clicks the build button, then taps free cells (then cells it is unsure of) until the
  // purchase stands; leaves build mode when no cell takes it. Nothing happens when the button
  // does not enter build mode (too little gold or mana).
  void place(std::string_view buildButton, CellMemory placed);
  // Taps every cell that may hold a tower and merges wherever the menu offers it.
  void sweepMerges();
  void click(std::string_view button);

  // A wave began: generators wear out after two (and all go when the extra wave begins).
  void waveBegan(std::int32_t wave);
  // Merges made so far, and whether a cell is thought to take a purchase.
  std::int32_t merges() const { return merges_; }
  bool mayHaveRoom() const;

private:
  struct Move {
    enum class Kind : std::uint8_t { Place, Sweep, Click };
    Kind kind = Kind::Click;
    std::string_view button;
    CellMemory placed = CellMemory::Tower;
    bool started = false;
    // The cells the move goes through, the next of them, and whether the last tap's answer
    // is still to be looked at.
    std::vector<std::size_t> cells;
    std::size_t next = 0;
    bool awaitingAnswer = false;
    bool done = false;
  };
  // Each returns whether it acted; a move that is over says so in `done`.
  bool stepPlace(PlayerView& view, Move& move);
  bool stepSweep(PlayerView& view, Move& move);
  void rememberMerge(std::size_t cell);

  std::deque<Move> moves_;
  std::vector<CellMemory> cells_;
  // Wave starts each generator has seen, by cell.
  std::vector<std::int32_t> generatorWaves_;
  std::int32_t merges_ = 0;
};

} // namespace mw
