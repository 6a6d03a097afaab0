#include "engine/animation.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace mw {

void Animation::reflect(Reflection& r) {
  r.field("length", length, kPublic);
  r.field("loop", loop, kPublic);
  r.field("playOnEnable", playOnEnable, kPublic);
  r.field("elapsed", elapsed_, kPrivate);
  r.field("playing", playing_, kPrivate);
  r.operation(
      "Play", [this] { play(); }, kPublic);
}

void Animation::copyFrom(Component& original, const RefRemap& remap) {
  Component::copyFrom(original, remap);
  events_ = static_cast<const Animation&>(original).events_;
}

void Animation::addEvent(const float time, std::string componentType, std::string operation,
                         Argument argument) {
  events_.push_back(
      {time, OperationCall{std::move(componentType), std::move(operation), std::move(argument)}});
}

void Animation::play() {
  elapsed_ = 0;
  playing_ = true;
  startFired_ = false;
}

void Animation::onEnable() {
  if (playOnEnable) {
    play();
  }
}

bool Animation::fireEvents(const float from, const float to) {
  const ObjectRef self = gameObject().ref();
  for (const Event& e : events_) {
    const bool due = from < 0 ? e.time <= to : (e.time > from && e.time <= to);
    if (!due) {
      continue;
    }
    callOperation(self, e.call);
    if (!gameObject().activeInHierarchy()) {
      return false;
    }
  }
  return true;
}

void Animation::update() {
  if (!playing_ || length <= 0) {
    return;
  }
  // Events at time 0 fire in the first frame of a play, even at time scale 0.
  float from = startFired_ ? elapsed_ : -1;
  startFired_ = true;
  const float to = elapsed_ + world().time().deltaTime();
  if (to < length) {
    elapsed_ = to;
    fireEvents(from, to);
    return;
  }
  if (!fireEvents(from, length)) {
    elapsed_ = length;
    playing_ = false;
    return;
  }
  if (!loop) {
    elapsed_ = length;
    playing_ = false;
    return;
  }
  // A loop carries the overshoot into the next round; a frame longer than the whole timeline
  // does not replay it more than once.
  elapsed_ = to - length;
  if (elapsed_ >= length) {
    elapsed_ = 0;
  }
  from = -1;
  fireEvents(from, elapsed_);
}

} // namespace mw
