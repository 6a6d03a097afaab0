#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

#include <functional>
#include <vector>

namespace mw {

// What Escape and the back button do in a scene: every panel or card of the scene that a
// player can close joins, and a back request closes the one on top of the others as a tap on
// its way out would. A panel may refuse for now (the pause panel under game over, the privacy
// panel before its first acceptance): then nothing happens, for the panel on top is the one
// the player sees. With nothing open, the scene's own answer, if it has one (the match pauses).
class BackRequests final : public ComponentOf<BackRequests> {
public:
  static constexpr std::string_view kTypeName = "BackRequests";

  void update() override;

  // While `panel` shows, a back request clicks `closeButton`.
  void join(ObjectRef panel, ObjectRef closeButton);
  // While `panel` shows, a back request runs `close` when `mayClose` allows it.
  void join(ObjectRef panel, std::function<bool()> mayClose, std::function<void()> close);
  // The scene's answer with nothing open.
  void whenNothingOpen(std::function<void()> answer) { nothingOpen_ = std::move(answer); }

  // Whether a back request now would close something.
  bool wouldClose() const;
  // A back request, dealt with as above.
  void handle();

private:
  struct Member {
    ObjectRef panel;
    std::function<bool()> mayClose;
    std::function<void()> close;
  };
  const Member* topmost() const;

  std::vector<Member> members_;
  std::function<void()> nothingOpen_;
};

} // namespace mw
