/*
 * Creates scene objects in a world and writes values into their component fields by name. The
 * helpers for the camera, the canvas and sounds add components to such objects and fill them in
 * directly. A content mistake doesn't stop the build: a field that can't be assigned is logged and
 * the code carries on, and a sound whose mixer or group isn't found still comes back with its
 * clip, just without a group set here.
 */
#include "game/scenes/scene_writer.h"

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/ui_components.h"

namespace mw {

ObjectRef SceneWriter::object(std::string name, const ObjectRef parent) {
  return world_.create(std::move(name), parent);
}

ObjectRef SceneWriter::tagged(std::string name, std::string tag, const ObjectRef parent) {
  const ObjectRef made = world_.create(std::move(name), parent);
  made->setTag(std::move(tag));
  return made;
}

ObjectRef SceneWriter::templateObject(std::string name, std::string tag, const ObjectRef parent) {
  const ObjectRef made = world_.createTemplate(std::move(name), parent);
  made->setTag(std::move(tag));
  return made;
}

void SceneWriter::set(Component& component, const std::string_view field, const FieldValue& value) {
  // Assignment reports failure through its result alone, so this check is what makes a misspelt
  // field name visible, as object, component type and field.
  const AssignResult result = assignPublicField(component, field, value);
  if (result != AssignResult::Ok) {
    world_.log().write("scene content: " + component.gameObject().name() + "." +
                       std::string(component.typeName()) + "." + std::string(field) + ": " +
                       describe(result));
  }
}

ObjectRef SceneWriter::mainCamera(const float orthographicSize) {
  const ObjectRef camera = tagged("Main Camera", "MainCamera");
  camera->transform().setPosition({0, 0, -10});
  camera->addComponent<Camera>().orthographicSize = orthographicSize;
  return camera;
}

ObjectRef SceneWriter::canvas() {
  const ObjectRef root = object("Canvas");
  root->addComponent<RectTransform>().size = {1920, 1080};
  return root;
}

void SceneWriter::clickSound(const ObjectRef owner) {
  sound(owner, "Sounds/click");
}

AudioSource& SceneWriter::sound(const ObjectRef owner, const std::string_view clip,
                                const std::string_view group) {
  auto& source = owner->addComponent<AudioSource>();
  const Resources& resources = world_.resources();
  source.clip = resources.load<AudioClip>(clip);
  if (const AudioMixer* mixer = resources.load<AudioMixer>("Sounds/AudioMixer")) {
    const auto groups = mixer->findMatchingGroups(group);
    // With no match the source keeps the group it was created with; with several, the first is
    // taken.
    if (!groups.empty()) {
      source.group = groups.front();
    }
  }
  return source;
}

} // namespace mw
