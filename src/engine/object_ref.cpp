/*
 * Looks the object up afresh on every call; generation 0 gives null.
 */
#include "engine/object_ref.h"

#include "engine/world.h"

namespace mw {

GameObject* ObjectRef::get() const {
  return world_ != nullptr && id_.generation != 0 ? world_->resolve(id_) : nullptr;
}

} // namespace mw
