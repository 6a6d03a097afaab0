// Must not build: a driver moves bytes, pixels and samples, and knows no player's session.
#include "session/player_session.h"
