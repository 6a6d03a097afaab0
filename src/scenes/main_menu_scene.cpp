/*
 * Builds a menu scene from a camera and a canvas.
 */
#include "scenes/game_scenes.h"
#include "scenes/scene_writer.h"

namespace mw {

void buildMainMenuScene(World& world) {
  SceneWriter scene(world);
  scene.mainCamera(6.8f);
  scene.canvas();
}

} // namespace mw
