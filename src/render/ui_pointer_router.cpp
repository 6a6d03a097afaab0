/*
 * Turns pointer presses and releases into button clicks by searching a fresh layout of the
 * interface from its topmost element down. Each frame route() rebuilds the layout, tells the input
 * whether the pointer is over the interface, remembers the button pressed and clicks it if the
 * release resolves to the same one. The remembered button outlasts the frame, so it is held as an
 * object reference, not as a layout element.
 */
#include "render/ui_pointer_router.h"

#include "engine/game_object.h"
#include "engine/ui_components.h"
#include "engine/world.h"

#include <vector>

namespace mw {
namespace {

Button* pressThroughButton(const GameObject& object) {
  Button* const button = object.getComponent<Button>();
  return button != nullptr && button->clicksOnPressThrough ? button : nullptr;
}

bool takesPointer(const GameObject& object) {
  // Tested before the image, so a press-through button lets the pointer by even when its own Image
  // blocks.
  if (pressThroughButton(object) != nullptr) {
    return false;
  }
  const Image* image = object.getComponent<Image>();
  return (image != nullptr && image->blocksPointer) || object.getComponent<Button>() != nullptr;
}

Vec2 windowSizeOf(const Screen& screen) {
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// Press-through buttons count here too: a blocking image inside one resolves to it, and it then
// clicks on release.
ObjectRef buttonAtOrAbove(const LaidOutElement* hit) {
  for (const GameObject* o = hit ? hit->object : nullptr; o != nullptr; o = o->parent().get()) {
    if (o->getComponent<Button>() != nullptr) {
      return o->ref();
    }
  }
  return {};
}

} // namespace

void UiPointerRouter::install(World& world) {
  world.setPointerRouter([this](World& w) { route(w); });
}

const LaidOutElement* UiPointerRouter::topmostAt(const Vec2 windowPoint) const {
  return targetAt(layout_, windowPoint);
}

const LaidOutElement* UiPointerRouter::targetAt(const CanvasLayout& layout,
                                                const Vec2 windowPoint) {
  const auto& elements = layout.screenElements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->rect.contains(windowPoint) && takesPointer(*it->object)) {
      return &*it;
    }
  }
  return nullptr;
}

bool UiPointerRouter::tapClicks(const CanvasLayout& layout, const GameObject& button,
                                const Vec2 windowPoint) {
  const LaidOutElement* const target = targetAt(layout, windowPoint);
  if (buttonAtOrAbove(target) == button.ref()) {
    return true;
  }
  if (pressThroughButton(button) == nullptr) {
    return false;
  }
  // Under the target, if any: what lies over it takes the press first.
  const auto& elements = layout.screenElements();
  // With no target this walks the whole list. For a panel listed after the button, the panel is
  // the target and the walk ends before reaching the button.
  for (auto it = elements.rbegin(); it != elements.rend() && &*it != target; ++it) {
    if (it->object == &button && it->rect.contains(windowPoint)) {
      return true;
    }
  }
  return false;
}

Button* UiPointerRouter::wouldClick(const World& world, const Vec2 windowPoint) {
  if (!pressed_) {
    return nullptr;
  }
  layout_.build(world, windowSizeOf(world.screen()));
  const ObjectRef released = buttonAtOrAbove(topmostAt(windowPoint));
  return released == pressed_ ? pressed_->getComponent<Button>() : nullptr;
}

Button* UiPointerRouter::buttonAt(const World& world, const Vec2 windowPoint) {
  layout_.build(world, windowSizeOf(world.screen()));
  const ObjectRef button = buttonAtOrAbove(topmostAt(windowPoint));
  return button ? button->getComponent<Button>() : nullptr;
}

// Works on the layout route() has just built. Overlapping press-through buttons all click, topmost
// first, down to the first element that takes the pointer.
void UiPointerRouter::clickPressThroughButtons(const Vec2 windowPoint) {
  std::vector<Button*> pressed;
  const auto& elements = layout_.screenElements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->rect.contains(windowPoint)) {
      continue;
    }
    if (takesPointer(*it->object)) {
      break;
    }
    if (Button* const button = pressThroughButton(*it->object)) {
      pressed.push_back(button);
    }
  }
  // Clicks change the interface, so they run once the look is done.
  for (Button* const button : pressed) {
    button->click();
  }
}

void UiPointerRouter::route(World& world) {
  Input& input = world.input();
  layout_.build(world, windowSizeOf(world.screen()));

  const bool pressedNow = input.pointerPressedThisFrame();
  // The pointer may have moved since it went down, so a press is judged where it happened.
  const Vec2 at = pressedNow ? input.pressPosition() : input.pointerPosition();
  const LaidOutElement* hit = topmostAt(at);
  input.setPointerOverUi(hit != nullptr);
  if (pressedNow) {
    pressed_ = buttonAtOrAbove(hit);
    clickPressThroughButtons(at);
  }
  // Comes after the press is recorded, so a press cancelled within the same frame is dropped too.
  if (input.pointerCancelledThisFrame()) {
    pressed_ = {};
  }
  // A press and release within one frame gets past this and clicks at once.
  if (input.pointerHeld() || !pressed_) {
    return;
  }
  const ObjectRef released = buttonAtOrAbove(topmostAt(input.pointerPosition()));
  const ObjectRef pressed = pressed_;
  // Cleared whether or not the release matches, and before the click runs, so one press clicks at
  // most once here.
  pressed_ = {};
  if (released == pressed) {
    pressed->getComponent<Button>()->click();
  }
}

} // namespace mw
