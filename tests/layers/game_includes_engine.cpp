// Builds: the game sees the engine, what it shares with its front ends, and its own headers.
#include "engine/world.h"
#include "game/match/game_controller.h"
