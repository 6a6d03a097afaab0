#pragma once

#include <string_view>

namespace mw {

class SceneWriter;

// The scene's looping track, "Music", under the music's own volume; after the objects scripts know.
void buildBackgroundMusic(SceneWriter& scene, std::string_view clip);

} // namespace mw
