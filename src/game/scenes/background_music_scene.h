#pragma once

#include "engine/game_object.h"

#include <string_view>

namespace mw {

class GameController;
class SceneWriter;

// The scene's music object, "Music", where scripts have always found it: it plays the first
// layer of the score's track `track` under the music's volume.
ObjectRef buildBackgroundMusic(SceneWriter& scene, std::string_view track);

// The rest of the scene's sound, after every object scripts know, each on an object of its
// own: the track's other layers and the `MusicDirector` that sets them, the achievement chime,
// and in a match (`controller`) the extra wave's track, the stings, the merge chime and the
// bosses' entrance.
void buildMusicDirection(SceneWriter& scene, ObjectRef music, std::string_view track,
                         GameController* controller);

// The new best score's fanfare, on an object of its own made last in the match.
void buildRecordFanfare(SceneWriter& scene);

} // namespace mw
