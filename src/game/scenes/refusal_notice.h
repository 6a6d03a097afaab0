#pragma once

#include "engine/audio.h"
#include "engine/object_ref.h"
#include "game/feedback/purchase_refusals.h"
#include "game/scenes/ui_builder.h"

namespace mw {

// The behaviour that tells why a purchase was refused, on an object "Purchase Refusals", with
// its notice (hidden, letting taps through) placed at `place` in `parent`.
PurchaseRefusals& buildRefusalNotice(UiBuilder& ui, ObjectRef parent, const UiPlace& place,
                                     ComponentRef<AudioSource> sound);

// The first object named `name`, for content that hooks onto what the scene made already.
ObjectRef objectNamed(const World& world, std::string_view name);
ComponentRef<Button> buttonNamed(const World& world, std::string_view name);

} // namespace mw
