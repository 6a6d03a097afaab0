#pragma once

#include <string>

namespace mw {

// One game window per progress file: a second copy playing on the same store would keep only
// one copy's purchases in the player's head, and its window. The lock is an advisory lock on
// a file beside the store (`progress.db.lock`), which the system lets go however the holder
// ends, a kill included. Scripts take none: they run side by side on one store on purpose.
class StoreLock {
public:
  enum class State {
    Held, // this process holds it until the lock goes
    HeldByAnother,
    Unavailable, // no lock file can be made there; the store says what it can do itself
  };

  explicit StoreLock(const std::string& storePath);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  State state() const { return state_; }

private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

// What a second window says before it exits.
inline constexpr const char* kAlreadyOpenMessage = "Mergewave is already open on this progress";

} // namespace mw
