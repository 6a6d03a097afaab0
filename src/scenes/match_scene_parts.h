#pragma once

#include "scenes/scene_writer.h"

#include <vector>

namespace mw {

class GameController;
class WaveSpawner;

// The match scene is built in parts; each returns what the others wire together.

struct MatchLevel {
  ObjectRef path;
  ObjectRef spawnPoint;
  ObjectRef spawnEffect;
};
// The board: ground, the road along the path, the path points and the spawn point.
MatchLevel buildMatchLevel(SceneWriter& scene);

struct EnemyTemplates {
  std::vector<ObjectRef> waves;   // one per wave, 1 to 30
  std::vector<ObjectRef> special; // "SuperEnemy1" to "SuperEnemy3"
  ObjectRef boss;
};
EnemyTemplates buildEnemyTemplates(SceneWriter& scene);

ObjectRef buildGeneratorTemplate(SceneWriter& scene);

// Every label, pop-up and panel the match controller shows, assigned to it.
void buildMatchHud(SceneWriter& scene, ObjectRef canvas, GameController& controller);

} // namespace mw
