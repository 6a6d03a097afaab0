/*
 * Plays queued moves against a PlayerView one action at a time and updates its memory of the cells
 * from what the screen shows afterwards. place, sweepMerges and click only queue; step works on
 * the front move, and a tap made in one step is judged at the start of the next. The cell memory
 * steers later moves: placing tries cells thought free, and sweeping tries those that may hold a
 * tower.
 */
#include "simulate/board_hand.h"

#include "simulate/match_screen.h"
#include "simulate/player_view.h"

namespace mw {

void BoardHand::place(const std::string_view buildButton, const CellMemory placed) {
  Move move;
  move.kind = Move::Kind::Place;
  // The move keeps only a view of the name, so the text must live until the move has been played.
  move.button = buildButton;
  move.placed = placed;
  moves_.push_back(std::move(move));
}

void BoardHand::sweepMerges() {
  Move move;
  move.kind = Move::Kind::Sweep;
  moves_.push_back(std::move(move));
}

void BoardHand::click(const std::string_view button) {
  Move move;
  move.kind = Move::Kind::Click;
  move.button = button;
  moves_.push_back(std::move(move));
}

void BoardHand::step(PlayerView& view) {
  if (cells_.empty()) {
    cells_.assign(view.cellCount(), CellMemory::Free);
    generatorWaves_.assign(cells_.size(), 0);
  }
  // Moves that finish without acting give way to the next in the same step. A handler that returns
  // false must have set done, or this loop would never end.
  while (!moves_.empty()) {
    Move& move = moves_.front();
    bool acted = false;
    switch (move.kind) {
    case Move::Kind::Place:
      acted = stepPlace(view, move);
      break;
    case Move::Kind::Sweep:
      acted = stepSweep(view, move);
      break;
    case Move::Kind::Click:
      acted = view.click(move.button);
      move.done = true;
      break;
    }
    if (move.done) {
      moves_.pop_front();
    }
    if (acted) {
      return;
    }
  }
}

bool BoardHand::stepPlace(PlayerView& view, Move& move) {
  if (!move.started) {
    move.started = true;
    move.done = !view.click(move.button);
    return !move.done;
  }
  // Build mode shows the way out of it until a cell has taken the purchase.
  const bool waiting = view.shows(screen::kCancelBuild);
  if (!move.awaitingAnswer) {
    if (!waiting) {
      move.done = true;
      return false;
    }
    // Free cells come before unsure ones. With cells Taken, Free, Unsure, Free the order is 1, 3,
    // 2; if cell 1 refuses it becomes Taken and cell 3 is tapped in that same step.
    for (const CellMemory wanted : {CellMemory::Free, CellMemory::Unsure}) {
      for (std::size_t c = 0; c < cells_.size(); ++c) {
        if (cells_[c] == wanted) {
          move.cells.push_back(c);
        }
      }
    }
  } else {
    const std::size_t tapped = move.cells[move.next++];
    move.awaitingAnswer = false;
    // Build mode has closed, so the last tapped cell took the purchase. Its wave count restarts,
    // as an earlier generator may have left one there.
    if (!waiting) {
      cells_[tapped] = move.placed;
      generatorWaves_[tapped] = 0;
      move.done = true;
      return false;
    }
    cells_[tapped] = CellMemory::Taken;
  }
  if (move.next == move.cells.size()) {
    view.click(screen::kCancelBuild);
    move.done = true;
    return true;
  }
  view.tapCell(move.cells[move.next]);
  move.awaitingAnswer = true;
  return true;
}

bool BoardHand::stepSweep(PlayerView& view, Move& move) {
  if (!move.started) {
    move.started = true;
    // The list is fixed when the sweep starts. Cells that a merge turns Unsure keep their place in
    // it and are still tapped if they come later.
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      const CellMemory m = cells_[c];
      if (m == CellMemory::Tower || m == CellMemory::Taken || m == CellMemory::Unsure) {
        move.cells.push_back(c);
      }
    }
  }
  if (move.awaitingAnswer) {
    const std::size_t tapped = move.cells[move.next++];
    move.awaitingAnswer = false;
    if (view.click(screen::kMerge)) {
      rememberMerge(tapped);
      return true;
    }
    // The tower menu opened without a merge, or nothing stands there.
    if (view.click(screen::kCloseTowerMenu)) {
      cells_[tapped] = CellMemory::Tower;
      return true;
    }
    cells_[tapped] = CellMemory::Free;
  }
  if (move.next == move.cells.size()) {
    move.done = true;
    return false;
  }
  view.tapCell(move.cells[move.next]);
  move.awaitingAnswer = true;
  return true;
}

void BoardHand::rememberMerge(const std::size_t cell) {
  ++merges_;
  // The partner's cell is free now, but which one it was does not show.
  for (CellMemory& m : cells_) {
    if (m == CellMemory::Tower) {
      m = CellMemory::Unsure;
    }
  }
  // This must follow the loop, which would otherwise make the merged tower Unsure too. Merging at
  // cell 0 with towers on 0, 1 and 2 leaves 0 as Tower and the others Unsure.
  cells_[cell] = CellMemory::Tower;
}

void BoardHand::waveBegan(const std::int32_t wave) {
  for (std::size_t c = 0; c < cells_.size(); ++c) {
    // A generator placed during wave 5 counts 1 when wave 6 begins and 2 when wave 7 does, and
    // then turns Unsure, so it is tried again after the free cells.
    if (cells_[c] == CellMemory::Generator &&
        (++generatorWaves_[c] >= 2 || wave >= screen::kExtraWave)) {
      cells_[c] = CellMemory::Unsure;
    }
  }
}

bool BoardHand::mayHaveRoom() const {
  // Nothing is known before the first step; answering false here would make a player sweep an
  // unseen board instead of building.
  if (cells_.empty()) {
    return true;
  }
  for (const CellMemory m : cells_) {
    if (m == CellMemory::Free || m == CellMemory::Unsure) {
      return true;
    }
  }
  return false;
}

} // namespace mw
