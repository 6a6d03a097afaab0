#pragma once

#include "engine/object_ref.h"
#include "game/balance/tower_catalog.h"
#include "game/scenes/match_scene_parts.h"

namespace mw {

class GameController;
class SceneWriter;

struct MatchFeedbackParts {
  ObjectRef canvas;
  GameController& controller;
  const MatchLevel& level;
  const EnemyTemplates& enemies;
  const TowerTemplates& towers;
  ObjectRef generatorTemplate;
};

// What the match shows and plays of what happens in it (hits, kills, merges, enemies through,
// waves, refused purchases, lasers, worn generators) and the first match's tips; made after
// everything scripts find by order, with names of their own.
void buildMatchFeedback(SceneWriter& scene, const MatchFeedbackParts& parts);

} // namespace mw
