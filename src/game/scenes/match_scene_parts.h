#pragma once

#include "game/balance/balance.h"
#include "game/scenes/scene_writer.h"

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
EnemyTemplates buildEnemyTemplates(SceneWriter& scene, const Balance& balance);

ObjectRef buildGeneratorTemplate(SceneWriter& scene, const Balance& balance);

// The tower menu's three buttons, which every board cell binds when it opens the menu.
struct TowerMenuParts {
  ObjectRef panel;
  ObjectRef sell;
  ObjectRef merge;
  ObjectRef close;
};

// Every label, pop-up, panel and button of the match interface, assigned to the controller
// and bound to its operations.
TowerMenuParts buildMatchHud(SceneWriter& scene, ObjectRef canvas, GameController& controller);

// What the interface adds after everything scripts find by order: icons and dimmed panels.
void buildMatchHudAdditions(SceneWriter& scene, const TowerMenuParts& menu,
                            GameController& controller);

// What the match says of its level, made last of all: a notice at the start for a level that is
// not plain Normal, and on the game-over panel the level and a harder level's bonus gems.
void buildLevelLabels(SceneWriter& scene, ObjectRef canvas, GameController& controller);

// Grass beyond the board's ground, out to what the widest window shows.
void buildGroundMargin(SceneWriter& scene);

// The cave the waves come out of, over the spawn point.
void buildSpawnGate(SceneWriter& scene, const MatchLevel& level);

struct TowerTemplates;
// The board cells beside the road, each with its markers and a tap area.
void buildBoardCells(SceneWriter& scene, ObjectRef controllerObject, ObjectRef generatorTemplate,
                     const TowerMenuParts& menu);

// The controls beside the board, placed for the screen's shape and the player's hand; after
// everything scripts know, with the first match's tips that point at them.
class SideControls;
SideControls& buildSideControls(SceneWriter& scene, GameController& controller);

// The markers at the view's edge that count the free cells or the towers that can merge
// beyond it; after everything scripts know.
void buildOffViewMarkers(SceneWriter& scene, ObjectRef canvas, GameController& controller,
                         SideControls& sideControls);

// The keyboard's highlight on a board cell, hidden until a person uses the arrow keys; the
// scene's last object, so that it leaves every other object's place in the order.
void buildKeyboardCursor(SceneWriter& scene);

} // namespace mw
