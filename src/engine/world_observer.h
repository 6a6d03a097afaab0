#pragma once

namespace mw {

class World;

// Watches a world run without taking part: a recording hears of every frame and scene load
// at the moments that decide what a replay must reproduce.
class WorldObserver {
public:
  virtual ~WorldObserver() = default;
  // Before the frame fixes its times and applies the queued input: the input is still queued.
  virtual void beforeFrame(World& world) = 0;
  // After the frame, a scene it loaded included.
  virtual void afterFrame(World& world) = 0;
  // Before the current scene is discarded for scene `index`; its objects are all still there.
  virtual void beforeSceneLoad(World& world, int index) = 0;
};

} // namespace mw
