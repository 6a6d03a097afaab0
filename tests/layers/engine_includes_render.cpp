// Must not build: the engine uses nothing of ours.
#include "render/draw_list.h"
