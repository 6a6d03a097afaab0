#pragma once

namespace mw {

// Something a front end lends the game through its world beyond the platform services, which
// the engine itself has no notion of (the replays the front end keeps). The layers that know
// what it is find it by its name.
class LentPart {
public:
  virtual ~LentPart() = default;
};

} // namespace mw
