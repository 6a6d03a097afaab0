// Builds: the game sees the engine and its own headers.
#include "engine/world.h"
#include "game/match/game_controller.h"
