#include "game/enemies/waypoints_controller.h"

#include "engine/transform.h"
#include "engine/world.h"

namespace mw {

void WaypointsController::reflect(Reflection& r) {
  r.field("waypoints", world().classWideList(kWaypointsKey), kPublic);
}

const ObjectList& WaypointsController::waypoints(World& world) {
  return world.classWideList(kWaypointsKey);
}

void WaypointsController::awake() {
  const Transform& path = transform();
  auto points = makeObjectList();
  points->reserve(static_cast<std::size_t>(path.childCount()));
  for (int i = 0; i < path.childCount(); ++i) {
    points->push_back(path.child(i));
  }
  // A fresh list, not a refill, so an older holder of the previous path keeps it unchanged.
  world().classWideList(kWaypointsKey) = points;
}

} // namespace mw
