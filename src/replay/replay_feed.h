#pragma once

#include "engine/world.h"
#include "render/ui_pointer_router.h"
#include "replay/replay.h"
#include "services/ads/replayed_ad_service.h"
#include "services/purchases/replayed_purchase_service.h"
#include "services/store/replayed_store.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mw {

// The services of a world that plays a recording, answering what the recording says the real
// ones answered.
struct ReplayedServices {
  ReplayedStore store;
  ReplayedAdService ads;
  ReplayedPurchaseService purchases;

  // Filled with what the recording holds: the first reads of stored values, how ads loaded,
  // how purchases were answered.
  explicit ReplayedServices(const Replay& replay);
};

// Puts a world where the recorded one stood when the match began (random generator, clock,
// pointer, screen, the frame-rate readout, the interface router through `router`, or none) and
// loads the match scene. False without such a scene.
bool startAsRecorded(World& world, const ReplayStart& start, UiPointerRouter& router);

// What a world is given from a recording, one frame at a time: the events before each frame go
// in where the recording has them (input, screen, services' answers that came between frames,
// a script's lines, direct taps and clicks), then the frame runs. A replay plays on a world of
// its own this way; a match the game stopped in is brought back on the live world this way.
class ReplayFeed {
public:
  // All must outlive the feed; `world` must answer through `services`' ads and purchases.
  ReplayFeed(const Replay& replay, World& world, ReplayedServices& services);
  ~ReplayFeed();
  ReplayFeed(const ReplayFeed&) = delete;
  ReplayFeed& operator=(const ReplayFeed&) = delete;

  // Runs the next recorded frame with what came before it; false once the recording is through.
  bool runFrame();
  std::uint64_t framesRun() const { return framesRun_; }
  // True once a script's line did what no player can: assigned a field, wrote the store,
  // reseeded the match, or called an operation that no button of the match calls so.
  bool alteredByScript() const;
  // Nothing more goes in, not even the rest of the events before the coming frame: the match
  // left its scene.
  void stop() { stopped_ = true; }

private:
  class Host;

  void apply(const ReplayEvent& event);

  const Replay& replay_;
  World& world_;
  ReplayedServices& services_;
  // The runner for a script's recorded lines.
  std::unique_ptr<Host> host_;
  std::size_t next_ = 0;
  std::uint32_t leftInRun_ = 0;
  std::uint64_t framesRun_ = 0;
  bool stopped_ = false;
};

} // namespace mw
