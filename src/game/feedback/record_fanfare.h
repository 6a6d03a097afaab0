#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

namespace mw {

class World;

// The fanfare of a new best score, one in the match scene; the records play it when a match
// ends on its end panel above the level's best before (a script can `call RecordFanfare.Play`).
class RecordFanfare final : public ComponentOf<RecordFanfare> {
public:
  static constexpr std::string_view kTypeName = "RecordFanfare";

  void reflect(Reflection& r) override;
  void Play();

  ComponentRef<AudioSource> sound;
};

// Plays the scene's fanfare; a scene without one stays quiet.
void playRecordFanfare(World& world);

} // namespace mw
