// Must not build: the game never reaches a driver.
#include "drivers/sqlite/sqlite_store.h"
#include "engine/world.h"
