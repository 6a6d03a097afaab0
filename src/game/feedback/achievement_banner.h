#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game/records/achievements.h"
#include "game/ui/panel_backdrops.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace mw {

// Tells the player of an achievement the moment it is earned: a short banner over the game,
// with the scene's achievement chime, gone after a few seconds and never in the way of a tap.
// Several wait their turn, and all of them while a panel the game waits on is open (pause, game
// over, the shop): a banner that such a panel comes over goes back to the head of the line, so that
// none goes by unseen behind it.
//
// The menu's banner also shows what the store keeps as not yet shown (what the end of a match
// earned, or a match that ended before its banner could show) and clears each once shown.
class AchievementBanner final : public ComponentOf<AchievementBanner> {
public:
  static constexpr std::string_view kTypeName = "AchievementBanner";
  // The tag of the object that carries it, by which what earns an achievement finds it.
  static constexpr std::string_view kTag = "AchievementBanner";

  void reflect(Reflection& r) override;
  void start() override;
  void lateUpdate() override;

  // Shows the achievement's banner once those before it have shown.
  void announce(Achievement achievement);
  // Achievements whose banner has shown its whole time, a bit each.
  std::uint32_t shownBits() const { return shown_; }

  ObjectRef banner;
  ComponentRef<Label> nameText;
  ComponentRef<PanelBackdrops> panels;
  bool showsStoredNews = false;

  static constexpr float kSeconds = 3;

private:
  void showNext();
  void shown(Achievement achievement);

  std::deque<Achievement> waiting_;
  std::optional<Achievement> showing_;
  float left_ = 0;
  std::uint32_t shown_ = 0;
};

} // namespace mw
