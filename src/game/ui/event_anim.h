#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace mw {

// Lets an animation of its object hide the object from an animation event.
class EventAnim final : public ComponentOf<EventAnim> {
public:
  static constexpr std::string_view kTypeName = "EventAnim";

  void reflect(Reflection& r) override;

  void FFalse();
};

} // namespace mw
