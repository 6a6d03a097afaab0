#include "game_api/keyboard_cursor.h"

#include "engine/render_components.h"
#include "engine/sprite.h"
#include "game/scenes/match_scene_parts.h"

namespace mw {
namespace {

// A little larger than a cell, so that its corners frame the cell's own markers.
constexpr float kCursorSize = 1.45f;
// Over the towers and the cells' markers, under the enemies' health bars.
constexpr int kCursorOrder = 40;

} // namespace

void buildKeyboardCursor(SceneWriter& scene) {
  const ObjectRef cursor = scene.object(std::string(kKeyboardCursorName));
  auto& renderer = cursor->addComponent<SpriteRenderer>();
  renderer.sprite = scene.world().resources().load<Sprite>("Board/KeyboardCursor");
  renderer.size = {kCursorSize, kCursorSize};
  renderer.sortingOrder = kCursorOrder;
  cursor->setActive(false);
}

} // namespace mw
