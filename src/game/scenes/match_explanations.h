#pragma once

#include "engine/object_ref.h"
#include "game/balance/balance.h"
#include "game/scenes/match_scene_parts.h"

#include <string_view>

namespace mw {

class GameController;
class PauseOnRequest;
class SceneWriter;

struct MatchExplanationParts {
  ObjectRef canvas;
  GameController& controller;
  const TowerMenuParts& towerMenu;
  PauseOnRequest& pauseOnRequest;
  // What the timed buttons take and what their enemies pay, as this match plays.
  const Balance& balance;
};

// What explains the match to a new player and lets every panel be left: what each figure of
// the top bar and a wear sign mean, what the timed buttons do, the tower menu's names and the
// tower's reach, gems shown as gems, a way out of the bonus panel, what Escape and back close,
// and the buzz of what happens. Made after everything else, with names of their own.
void buildMatchExplanations(SceneWriter& scene, const MatchExplanationParts& parts);

// The line that explains the top bar's figure on that label ("Gold"), in English as a touch
// shows it; empty for a label that is no such figure.
std::string_view figureExplanation(std::string_view label);

} // namespace mw
