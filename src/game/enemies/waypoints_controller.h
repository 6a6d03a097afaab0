#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace mw {

// Publishes the path: the direct children of its object, in child order, are the path points.
// The path is class-wide: one per running game, and the last path object made wins.
class WaypointsController final : public ComponentOf<WaypointsController> {
public:
  static constexpr std::string_view kTypeName = "WaypointsController";

  void reflect(Reflection& r) override;
  void awake() override;

  // Transforms of the path points; an enemy reads their current positions every frame.
  static const ObjectList& waypoints(World& world);

private:
  static constexpr std::string_view kWaypointsKey = "WaypointsController.waypoints";
};

} // namespace mw
