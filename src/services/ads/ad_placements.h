/*
 * Holds the placements a driver has been asked to create. A handle is a position plus one, so
 * entries must keep their order and must not be removed.
 */
#pragma once

#include "engine/ad_service.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mw {

// What an ad service driver knows of each placement the game created; handles count from 1.
struct AdPlacementState {
  AdFormat format;
  std::string unitId;
  bool loading = false;
  bool loaded = false;
};

class AdPlacements {
public:
  AdHandle add(const AdFormat format, const std::string& unitId) {
    placements_.push_back({format, unitId});
    return AdHandle{static_cast<int>(placements_.size())};
  }
  const AdPlacementState* find(const AdHandle handle) const {
    // Handles of zero or below, or past the last entry, give null.
    if (handle.id <= 0 || static_cast<std::size_t>(handle.id) > placements_.size()) {
      return nullptr;
    }
    // Points into the vector, so adding a placement may invalidate it.
    return &placements_[static_cast<std::size_t>(handle.id - 1)];
  }
  AdPlacementState* find(const AdHandle handle) {
    return const_cast<AdPlacementState*>(static_cast<const AdPlacements&>(*this).find(handle));
  }
  std::vector<AdPlacementState>& all() { return placements_; }
  const std::vector<AdPlacementState>& all() const { return placements_; }

private:
  std::vector<AdPlacementState> placements_;
};

} // namespace mw
