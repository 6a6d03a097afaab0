#pragma once

namespace mw {

class OverlayCards;
class PersistentStore;

// Looks after the progress store while a person plays: what the store has to tell the player
// (progress kept only in memory, a file moved aside, saving again) opens a card over the game,
// since a player who started it from the desktop's menu never sees standard error; and changes
// that a failed write left waiting are tried again every few seconds, so that they are saved
// once the disk has room again even if the game changes nothing more.
class ProgressKeeper {
public:
  // Both must outlive the keeper.
  ProgressKeeper(PersistentStore& store, OverlayCards& cards) : store_(store), cards_(cards) {}

  // Once per pass of the loop, with the real time that passed.
  void advance(float realSeconds);

  static constexpr float kRetrySeconds = 5;

private:
  PersistentStore& store_;
  OverlayCards& cards_;
  float sinceRetry_ = 0;
};

} // namespace mw
