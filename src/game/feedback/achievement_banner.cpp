/*
 * Shows earned achievements one at a time from a queue. An achievement enters through announce, or
 * at start from the stored bits, and lateUpdate moves it from waiting to showing to shown. Only a
 * banner that ran its full time is marked as shown and, where stored news is used, cleared from
 * the store.
 */
#include "game/feedback/achievement_banner.h"

#include "engine/persistent_store.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/feedback/achievement_chime.h"
#include "game/records/record_keys.h"

#include <algorithm>
#include <string>

namespace mw {

void AchievementBanner::reflect(Reflection& r) {
  r.field("banner", banner, kPublic);
  r.field("nameText", nameText, kPublic);
  r.field("panels", panels, kPublic);
  r.field("showsStoredNews", showsStoredNews, kPublic);
}

void AchievementBanner::start() {
  if (!showsStoredNews) {
    return;
  }
  const auto news = static_cast<std::uint32_t>(world().store().getInt(record_key::kUnannounced));
  for (std::size_t i = 0; i < kAchievementCount; ++i) {
    if ((news & bitOf(achievementAt(i))) != 0) {
      announce(achievementAt(i));
    }
  }
}

void AchievementBanner::announce(const Achievement achievement) {
  // Already shown, on screen or in line: in each case a repeat is ignored.
  if ((shown_ & bitOf(achievement)) == 0 && showing_ != achievement &&
      std::find(waiting_.begin(), waiting_.end(), achievement) == waiting_.end()) {
    waiting_.push_back(achievement);
  }
}

void AchievementBanner::lateUpdate() {
  const PanelBackdrops* const waitedOn = panels.get();
  if (waitedOn != nullptr && waitedOn->anyShowing()) {
    if (showing_) {
      // Back at the head without being marked as shown; it later gets its full time and the chime
      // again.
      waiting_.push_front(*showing_);
      showing_.reset();
      deactivate(banner);
    }
    return;
  }
  if (showing_) {
    // Real time, so that a banner goes while the match stands still too.
    left_ -= world().time().unscaledDeltaTime();
    if (left_ > 0) {
      return;
    }
    deactivate(banner);
    shown(*showing_);
    showing_.reset();
  }
  if (!waiting_.empty()) {
    showNext();
  }
}

void AchievementBanner::showNext() {
  const Achievement next = waiting_.front();
  if (!setText(nameText, std::string(achievementText(next).name)) || !activate(banner)) {
    return;
  }
  // Removed only after the text and banner are up, so a failed attempt leaves it first in line for
  // the next frame.
  waiting_.pop_front();
  showing_ = next;
  left_ = kSeconds;
  playAchievementChime(world());
}

void AchievementBanner::shown(const Achievement achievement) {
  shown_ |= bitOf(achievement);
  if (!showsStoredNews) {
    return;
  }
  // Shown is shown: the next start of the menu does not show it again.
  PersistentStore& store = world().store();
  const auto news = static_cast<std::uint32_t>(store.getInt(record_key::kUnannounced));
  if ((news & bitOf(achievement)) != 0) {
    // Clears just this bit: news 0110 without 0010 leaves 0100, so the others stay due.
    store.setInt(record_key::kUnannounced, static_cast<std::int32_t>(news & ~bitOf(achievement)));
  }
}

} // namespace mw
