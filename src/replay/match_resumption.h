#pragma once

#include "engine/world.h"
#include "render/ui_pointer_router.h"
#include "replay/match_recorder.h"
#include "replay/replay_library.h"
#include "services/recorded_services.h"

#include <functional>

namespace mw {

// What a world that a match goes on in is made of: the library and the recorder that keep its
// matches, the recorded services it was made on, and the router its interface clicks go
// through when the match had one.
struct ResumptionParts {
  World& world;
  ReplayLibrary& library;
  MatchRecorder& recorder;
  RecordedServices& services;
  UiPointerRouter& router;
};

// Brings back a match the game stopped in, in the live world, and hands it over paused. The
// recording plays again into the world frame by frame, exactly as a replay plays (the store,
// the ads and the purchases answering from the recording, the match recorder noting only what
// was read); then the live services answer again, a pointer the recording left down is
// cancelled, and the next frame asks for the pause, as a window that loses focus does. From
// there the match records on into the same replay, after its last whole block, so that it
// stays one replay that verifies. `quiet` is called with true before the recording plays and
// false after, for the front end to keep its sounds and links to itself meanwhile.
// False, with nothing changed, when the replay cannot be written again.
bool resumeMatch(const ReplayLibrary::Unfinished& match, const ResumptionParts& parts,
                 const std::function<void(bool)>& quiet);

} // namespace mw
