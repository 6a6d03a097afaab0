// Must not build: the picture knows nothing of the session around it.
#include "session/player_session.h"
