#pragma once

#include "engine/ui_components.h"
#include "game/scenes/scene_writer.h"

#include <string>

namespace mw {

class PanelBackdrops;

// Anchors of the design layout, y up: (0, 1) is the top-left corner of the parent.
namespace anchor {
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kBottomRight{1, 0};
} // namespace anchor

struct UiPlace {
  Vec2 anchor = anchor::kCenter;
  Vec2 position;
  Vec2 size{100, 30};
  // A stretched axis spans the parent, `size` on it adding to the parent's measure.
  bool stretchWidth = false;
  bool stretchHeight = false;
};

// Sizes of the interface in layout pixels. A fingertip is 132 layout pixels on the smallest
// screen the layout serves (see canvasScale); controls get a little more.
namespace ui_size {
inline constexpr float kControl = 140;
inline constexpr float kSmallText = 38;
inline constexpr float kText = 42;
inline constexpr float kBigText = 50;
inline constexpr float kHeading = 60;
inline constexpr float kGap = 16;
} // namespace ui_size

// Interface elements of the scenes, each a child object with a rect.
class UiBuilder {
public:
  explicit UiBuilder(SceneWriter& scene) : scene_(scene) {}

  ObjectRef element(std::string name, ObjectRef parent, const UiPlace& place);
  ObjectRef label(std::string name, ObjectRef parent, const UiPlace& place, std::string text,
                  float fontSize = 36, TextAlign alignment = TextAlign::Center);
  // An element with a picture; `sprite` names a sprite resource.
  ObjectRef image(std::string name, ObjectRef parent, const UiPlace& place,
                  std::string_view sprite);
  // A panel that starts hidden.
  ObjectRef hiddenPanel(std::string name, ObjectRef parent, const UiPlace& place,
                        std::string_view sprite);
  ObjectRef button(std::string name, ObjectRef parent, const UiPlace& place,
                   std::string_view sprite);
  // A dark backdrop over the whole window, drawn just before `panel` and shown with it by
  // `backdrops`, so that the panel reads as a question the game waits on.
  void backdropFor(ObjectRef panel, PanelBackdrops& backdrops);

  SceneWriter& scene() { return scene_; }

private:
  SceneWriter& scene_;
};

} // namespace mw
