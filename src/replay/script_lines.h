#pragma once

#include "script/script_lexer.h"

#include <vector>

namespace mw {

// Whether a replay of a scripted match must hold this line: it acts on the world between
// frames (`call`, `set`, `tap`, `click`, a stored value set, ...). The rest a recording sees
// for itself (frames, the pointer, zoom, pause and back requests, the screen), answers through the
// recorded services (ads, purchases), or only reads.
bool replayKeepsScriptLine(const std::vector<ScriptWord>& words);

// Whether a replay may hold this line at all: one a script's recording keeps, or the screen
// with a phone's cut-outs, which the recorder writes itself since the events have no place for
// them. Any other line (a run of frames, a wait) would play on past what the frames say.
bool replayMayHoldScriptLine(const std::vector<ScriptWord>& words);

} // namespace mw
