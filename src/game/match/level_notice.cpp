/*
 * Shows a notice of the level being played and takes it down once the first wave has begun.
 * start() decides whether there is anything to tell, and update() then watches the controller's
 * wave count for as long as the notice is active.
 */
#include "game/match/level_notice.h"

#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/match/game_controller.h"

namespace mw {

void LevelNotice::reflect(Reflection& r) {
  r.field("notice", notice, kPublic);
  r.field("noticeText", noticeText, kPublic);
  r.field("controller", controller_, kPrivate);
}

void LevelNotice::start() {
  // Kept so that update() need not search by tag every frame.
  controller_ = world().findWithTag("GameController");
  const PlayedLevel played = playedLevel(world());
  // Plain Normal needs no word, and neither do levers that are no level.
  const bool told = played.difficulty.has_value() && !played.level.changed.empty();
  if (told && setText(noticeText, played.level.caption)) {
    setActive(notice, true);
  }
}

void LevelNotice::update() {
  if (!notice || !notice->activeSelf()) {
    return;
  }
  const GameController* const c =
      controller_ ? controller_->getComponent<GameController>() : nullptr;
  // Without a controller no wave could ever end the notice, so it is hidden then too.
  if (c == nullptr || c->WaveIndex >= 1) {
    setActive(notice, false);
  }
}

} // namespace mw
