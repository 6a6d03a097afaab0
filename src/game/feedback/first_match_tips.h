#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/match/game_controller.h"

#include <cstdint>

namespace mw {

// The first match's three tips, one at a time above the build bar: build a tower, merge two of
// a kind, sell a generator's energy. Each goes once the player does what it says or touches
// it, and once all are done none shows again (kept in the store). They only watch and never
// take the pointer, so a match runs the same with them as without.
class FirstMatchTips final : public ComponentOf<FirstMatchTips> {
public:
  static constexpr std::string_view kTypeName = "FirstMatchTips";

  void reflect(Reflection& r) override;
  void start() override;
  void lateUpdate() override;

  // The tip showing now goes, as a touch on it does.
  void Dismiss();

  ComponentRef<GameController> controller;
  // The tips, in the order they are shown.
  ObjectList tips;

  // Which tip shows: the number already done, the count of tips when all are.
  std::int32_t current() const { return done_; }

private:
  bool doneByPlayer(const GameController& c);
  bool otherThingsShowing(const GameController& c) const;
  bool canDoItNow(const GameController& c) const;
  void advance();
  void show();

  std::int32_t done_ = 0;
  std::int32_t lastEnergy_ = 0;
};

} // namespace mw
