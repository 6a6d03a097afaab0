#pragma once

#include "engine/audio.h"
#include "engine/field_assignment.h"
#include "engine/world.h"

#include <string>
#include <string_view>

namespace mw {

// Writes scene content into a world. A field that content names wrongly is a content bug:
// it goes to the debug log as a "scene content:" line, which the tests look for.
class SceneWriter {
public:
  explicit SceneWriter(World& world) : world_(world) {}

  ObjectRef object(std::string name, ObjectRef parent = {});
  ObjectRef tagged(std::string name, std::string tag, ObjectRef parent = {});
  ObjectRef templateObject(std::string name, std::string tag, ObjectRef parent = {});

  void set(Component& component, std::string_view field, const FieldValue& value);

  // The orthographic camera every scene looks through, tagged "MainCamera".
  ObjectRef mainCamera(float orthographicSize);
  // The root of the scene's interface, sized to the design resolution.
  ObjectRef canvas();
  // The click sound of a scene's buttons, on `owner`, routed to the interface's mixer group.
  void clickSound(ObjectRef owner);
  // An audio source on `owner` for the clip at resource path `clip`, heard through the mixer
  // group named `group`.
  AudioSource& sound(ObjectRef owner, std::string_view clip, std::string_view group = "UI");

  World& world() { return world_; }

private:
  World& world_;
};

} // namespace mw
