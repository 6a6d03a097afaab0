/*
 * Plays the scene's record sound by handing the component's own audio source to playSound. The
 * free function finds that component by scanning the live objects and stops at the first match.
 */
#include "game/feedback/record_fanfare.h"

#include "engine/world.h"
#include "game/feedback/play_sound.h"

namespace mw {

void RecordFanfare::reflect(Reflection& r) {
  r.field("sound", sound, kPublic);
  r.operation(
      "Play", [this] { Play(); }, kPublic);
}

void RecordFanfare::Play() {
  playSound(sound);
}

void playRecordFanfare(World& world) {
  for (GameObject* const o : world.liveObjects()) {
    if (RecordFanfare* const fanfare = o->getComponent<RecordFanfare>()) {
      fanfare->Play();
      return;
    }
  }
}

} // namespace mw
