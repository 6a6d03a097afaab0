#pragma once

#include "engine/lent_part.h"

namespace mw {

class World;

// The front end's backups of the player's progress, as the settings ask for them: a backup is
// handed on as the platform shares things (a file, a link), and a restore brings one in, says
// what it holds and asks before it replaces the progress. Both happen outside the game's own
// frames.
class ProgressBackups : public LentPart {
public:
  virtual void backUp() = 0;
  virtual void restore() = 0;
};

// The backups the front end lent the world; none where it keeps no progress for a person (the
// script runner, the simulator), which backs up and restores nothing.
ProgressBackups* progressBackups(World& world);
// Lends `backups` to the game (null ends the loan); it must outlive the loan.
void lendProgressBackups(World& world, ProgressBackups* backups);

} // namespace mw
