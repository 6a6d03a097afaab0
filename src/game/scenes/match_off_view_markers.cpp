/*
 * Makes a hidden marker with a count label for each side of the view and hands them to one
 * OffViewMarkers component, together with the controller, the side controls and the two colors it
 * works with. The tower cells are looked up by tag and the income text's place in the canvas is
 * read here, so both must exist before this runs.
 */
#include "engine/world.h"
#include "game/art/palette.h"
#include "game/feedback/off_view_markers.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/ui_builder.h"

#include <string>

namespace mw {

void buildOffViewMarkers(SceneWriter& scene, const ObjectRef canvas, GameController& controller,
                         SideControls& sideControls) {
  UiBuilder ui(scene);
  auto& markers = scene.object("Off View Markers")->addComponent<OffViewMarkers>();
  markers.controller = ComponentRef<GameController>(&controller);
  markers.sideControls = ComponentRef<SideControls>(&sideControls);
  markers.cells = scene.world().findAllWithTag("TowerCell");
  markers.freeColor = palette::kFree;
  markers.mergeColor = palette::kMerge;
  constexpr float kSize = 120;
  // The count sits in the badge, a tenth of the marker away from where it points.
  constexpr float kBadge = kSize / 10;
  struct SideLook {
    const char* name;
    const char* sprite;
    Vec2 badge;
  };
  // A row's position is its slot in markers.markers, so reordering rows changes which side a slot
  // shows. Badges shift inward by 120 / 10 = 12: the left one to x = 12, the right one to x = -12.
  static constexpr std::array<SideLook, OffViewMarkers::kSides> kSides = {{
      {"Left", "UI/EdgeMarkerLeft", {kBadge, 0}},
      {"Right", "UI/EdgeMarkerRight", {-kBadge, 0}},
      {"Top", "UI/EdgeMarkerUp", {0, -kBadge}},
      {"Bottom", "UI/EdgeMarkerDown", {0, kBadge}},
  }};
  // Read once, before any marker joins the canvas, so that all four go in at the same index.
  const int underPanels = controller._IncomeText->siblingIndex();
  for (std::size_t side = 0; side < kSides.size(); ++side) {
    const std::string name = std::string("Off View Marker ") + kSides[side].name;
    const ObjectRef marker = ui.hiddenPanel(
        name, canvas, {anchor::kTopLeft, {0, 0}, {kSize, kSize}}, kSides[side].sprite);
    auto& rect = *marker->getComponent<RectTransform>();
    // A centered pivot makes the marker's position mean its middle.
    rect.pivot = {0.5f, 0.5f};
    marker->getComponent<Image>()->blocksPointer = false;
    const ObjectRef count =
        ui.label(name + " Count", marker, {anchor::kCenter, kSides[side].badge, {76, 56}}, "",
                 ui_size::kSmallText);
    count->getComponent<Label>()->color = palette::kInk;
    // With the board's other markings, under every panel.
    marker->setSiblingIndex(underPanels);
    markers.markers[side] = {marker, ComponentRef<Label>(count->getComponent<Label>())};
  }
}

} // namespace mw
