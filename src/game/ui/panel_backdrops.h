#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

#include <utility>
#include <vector>

namespace mw {

// Shows a dark backdrop behind each panel that the game waits on (pause, game over, the shop),
// exactly while the panel shows, so that the rest dims and takes no taps. The game only ever
// switches the panels; this follows them every frame.
class PanelBackdrops final : public ComponentOf<PanelBackdrops> {
public:
  static constexpr std::string_view kTypeName = "PanelBackdrops";

  void start() override { follow(); }
  void update() override { follow(); }

  void add(ObjectRef panel, ObjectRef backdrop);
  // Whether a panel the game waits on shows now.
  bool anyShowing() const;

private:
  void follow();

  std::vector<std::pair<ObjectRef, ObjectRef>> pairs_;
};

} // namespace mw
