#include "platform/camera.h"
#include "platform/ui_components.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_writer.h"

namespace mw {

void buildMatchScene(World& world) {
  SceneWriter scene(world);
  const ObjectRef camera = scene.tagged("Main Camera", "MainCamera");
  camera->transform().setPosition({0, 0, -10});
  camera->addComponent<Camera>().orthographicSize = 6.8f;

  const ObjectRef canvas = scene.object("Canvas");
  canvas->addComponent<RectTransform>().size = {1920, 1080};
}

} // namespace mw
