/*
 * Lists a tower definition's fields for reflection, all of them public; a field added to the class
 * can't be reached by name until it is listed here too.
 */
#include "game/towers/tower.h"

#include "engine/reflection.h"

namespace mw {

void Tower::reflect(Reflection& r) {
  r.field("towerName", towerName, kPublic);
  r.field("towerPreview", towerPreview, kPublic);
  r.field("towerSprite_1", towerSprite_1, kPublic);
  r.field("towerSprite_2", towerSprite_2, kPublic);
  r.field("attackRange", attackRange, kPublic);
  r.field("attackDelay", attackDelay, kPublic);
  r.field("towerLevel", towerLevel, kPublic);
  r.field("MIN_towerDmg", MIN_towerDmg, kPublic);
  r.field("MAX_towerDmg", MAX_towerDmg, kPublic);
  r.field("TowerSellCost", TowerSellCost, kPublic);
}

} // namespace mw
