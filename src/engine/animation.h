#pragma once

#include "engine/component.h"
#include "engine/operation_call.h"
#include "engine/reflection.h"

#include <string>
#include <vector>

namespace mw {

// A timeline on its object, played in game time: at each event's time the named operation of
// one of the object's components runs (an animation event). It plays from the start each time
// the object becomes active, so a pop-up's animation can hide the pop-up when it ends.
class Animation final : public ComponentOf<Animation> {
public:
  static constexpr std::string_view kTypeName = "Animation";

  struct Event {
    float time;
    OperationCall call;
  };

  void reflect(Reflection& r) override;
  void copyFrom(Component& original, const RefRemap& remap) override;
  void onEnable() override;
  void update() override;

  void addEvent(float time, std::string componentType, std::string operation,
                Argument argument = {});
  void play();
  bool isPlaying() const { return playing_; }
  float elapsed() const { return elapsed_; }

  float length = 1;
  bool loop = false;
  bool playOnEnable = true;

private:
  // Runs the events in (from, to], or [0, to] when `from` is negative; false once one of
  // them has switched the object off.
  bool fireEvents(float from, float to);

  std::vector<Event> events_;
  float elapsed_ = 0;
  bool playing_ = false;
  bool startFired_ = false;
};

} // namespace mw
