/*
 * Maps both ways between objects and the canvas: from a selector to the rect where its object
 * shows, and from a canvas point to the interface element there. The first way tries the interface
 * layout before the camera, so an interface element is placed even in a scene with no camera. The
 * second looks at interface elements alone; a null answer is an ordinary result, not an error.
 */
#include "script/object_locator.h"

#include "engine/game_object.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "script/script_paths.h"

namespace mw {

std::optional<WindowRect> locateOnCanvas(World& world, const std::string_view selector,
                                         const Vec2 canvasSize, std::string& error) {
  const Result<ObjectRef> found = resolveSelector(world, selector);
  if (!found.ok()) {
    error = found.error();
    return std::nullopt;
  }
  const GameObject* object = found.value().get();
  if (object == nullptr) {
    error = inQuotes(selector) + " is none";
    return std::nullopt;
  }
  if (const std::optional<WindowRect> rect = elementWindowRect(*object, canvasSize)) {
    return rect;
  }
  const std::optional<CameraView> view = CameraView::of(world, canvasSize);
  if (!view) {
    error = "there is no camera to show " + inQuotes(selector);
    return std::nullopt;
  }
  const Vec3 position = object->transform().position();
  const Vec2 at = view->toWindow({position.x, position.y});
  return WindowRect{at.x, at.y, 0, 0};
}

const GameObject* interfaceAt(const World& world, const Vec2 canvasPoint, const Vec2 canvasSize) {
  CanvasLayout layout;
  layout.build(world, canvasSize);
  const std::vector<LaidOutElement>& elements = layout.screenElements();
  // Walking from the back makes the later of two overlapping elements win. An element with neither
  // image nor button is passed over, so a bare label over a button still yields the button.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const GameObject& object = *it->object;
    const bool takesPointer =
        object.getComponent<Image>() != nullptr || object.getComponent<Button>() != nullptr;
    if (takesPointer && it->rect.contains(canvasPoint)) {
      return &object;
    }
  }
  return nullptr;
}

} // namespace mw
