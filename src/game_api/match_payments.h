#pragma once

#include "engine/lent_part.h"

namespace mw {

class PersistentStore;
class World;

// Where a front end that keeps matches as replays notes that the match under way pays its gems:
// in the store, inside the transaction that pays them, so that a match the game stopped in and
// went on with later never pays twice.
class MatchPayments : public LentPart {
public:
  virtual void paying(PersistentStore& store) = 0;
};

// Called inside the transaction that pays the match's gems; nothing where no front end keeps
// matches.
void noteMatchPaying(World& world);
// Lends `payments` to the game (null ends the loan); it must outlive the loan.
void lendMatchPayments(World& world, MatchPayments* payments);

} // namespace mw
