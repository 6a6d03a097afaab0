/*
 * Finds the backups by the name they were lent under; callers must check for null before using
 * them.
 */
#include "game_api/progress_backups.h"

#include "engine/world.h"

namespace mw {
namespace {

constexpr std::string_view kBackupsName = "progress backups";

} // namespace

ProgressBackups* progressBackups(World& world) {
  return dynamic_cast<ProgressBackups*>(world.lent(kBackupsName));
}

void lendProgressBackups(World& world, ProgressBackups* const backups) {
  world.lend(kBackupsName, backups);
}

} // namespace mw
