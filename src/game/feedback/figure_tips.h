#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/render_components.h"
#include "engine/ui_components.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// What the match's figures mean, one line at a time: a touch on a figure of the top bar shows
// its line on a small card under the bar, a touch on a generator's wear sign shows that sign's
// line on a card over it. A card goes after a few seconds or at the next touch, and never takes
// the touch itself: the cards let the pointer through, so what lies beneath still gets it.
class FigureTips final : public ComponentOf<FigureTips> {
public:
  static constexpr std::string_view kTypeName = "FigureTips";

  void reflect(Reflection& r) override;
  void update() override;
  void lateUpdate() override;

  // Figure `figure` (from 1, in the order of `figures`) explains itself.
  void Explain(std::int32_t figure);
  // The card that shows goes.
  void Hide();
  bool showing() const;

  // The figures of the top bar, each the element its card hangs under.
  ObjectList figures;
  // The screen's card and its line.
  ObjectRef card;
  ComponentRef<Label> cardText;
  // The board's card, over a wear sign, and its line.
  ObjectRef signCard;
  ComponentRef<Label> signCardText;
  // Where the top bar ends, in layout pixels from the top: the card comes under it.
  float barHeight = 0;

  // A line for each figure, in their order, and how far left of its label the figure reaches
  // (its icon, its caption); the wear sign's line.
  std::vector<std::string> explanations;
  std::vector<float> reachLeft;
  std::string signExplanation;

  static constexpr float kShownSeconds = 4;

private:
  void show(GameObject& shown);
  void lookForSignTouched();

  // Real time the card has shown, and the frame it came in: the touch that brought it is not
  // the next touch.
  float shownFor_ = 0;
  std::uint64_t shownInFrame_ = 0;
};

} // namespace mw
