// Must not build: a driver knows nothing of how matches are kept.
#include "replay/replay_library.h"
