#pragma once

#include "engine/object_ref.h"

namespace mw {

class UiBuilder;

// The shop says why an upgrade pack it cannot sell stays unsold; after the menu's own objects.
void buildShopRefusals(UiBuilder& ui, ObjectRef shop);

} // namespace mw
