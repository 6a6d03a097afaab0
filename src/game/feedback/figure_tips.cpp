/*
 * Shows a line of explanation on one of two cards: Explain() hangs the screen's card under a
 * figure of the top bar, and a press on the board can bring the other over a wear sign. Both go
 * through show(), which hides what was up and restarts the clock. On a press update() first hides
 * a card from an earlier frame and then looks for a sign; lateUpdate() hides a card whose time is
 * up.
 */
#include "game/feedback/figure_tips.h"

#include "engine/camera.h"
#include "engine/scene_refs.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/feedback/wear_warning.h"

#include <cmath>

namespace mw {
namespace {

// How far from a wear sign's middle a touch still counts as on it, in world units: a
// fingertip at the opening zoom.
constexpr float kSignReach = 0.45f;
// The board's card sits this far over the sign.
constexpr float kOverSign = 0.7f;
// The gap between the top bar and the card, in layout pixels.
constexpr float kUnderBar = 10;

bool isShown(const ObjectRef& object) {
  const GameObject* const o = object.get();
  return o != nullptr && o->activeSelf();
}

} // namespace

void FigureTips::reflect(Reflection& r) {
  r.field("figures", figures, kPublic);
  r.field("card", card, kPublic);
  r.field("cardText", cardText, kPublic);
  r.field("signCard", signCard, kPublic);
  r.field("signCardText", signCardText, kPublic);
  r.field("barHeight", barHeight, kPublic);
  r.operationInt(
      "Explain", [this](const std::int32_t figure) { Explain(figure); }, kPublic);
  r.operation(
      "Hide", [this] { Hide(); }, kPublic);
}

bool FigureTips::showing() const {
  return isShown(card) || isShown(signCard);
}

void FigureTips::Hide() {
  deactivate(card);
  deactivate(signCard);
}

// Hides both cards first, so that the two never show together and one clock serves for both.
void FigureTips::show(GameObject& shown) {
  Hide();
  shown.setActive(true);
  shownFor_ = 0;
  shownInFrame_ = world().framesRun();
}

// A number outside the figures or the explanations is ignored, and a card already up stays,
// because nothing is hidden until show() at the end.
void FigureTips::Explain(const std::int32_t figure) {
  if (!figures || figure < 1 || static_cast<std::size_t>(figure) > figures->size() ||
      static_cast<std::size_t>(figure) > explanations.size()) {
    return;
  }
  const auto index = static_cast<std::size_t>(figure - 1);
  const GameObject* const under = (*figures)[index].get();
  GameObject* const shown = card.get();
  if (under == nullptr || shown == nullptr || !setText(cardText, explanations[index])) {
    return;
  }
  const auto* const from = under->getComponent<RectTransform>();
  auto* const to = shown->getComponent<RectTransform>();
  if (from == nullptr || to == nullptr) {
    return;
  }
  // Under the figure's own side of the window: from its left edge on the left, its middle in
  // the middle, its right edge on the right, so that the card stays on screen.
  const float side = from->anchor.x;
  const float reach = index < reachLeft.size() ? reachLeft[index] : 0;
  to->anchor = {side, 1};
  to->pivot = {side, 1};
  // For a figure at x 80, 100 wide with its pivot at 0.5 and a reach of 30: anchored left, the
  // card's left edge lands at 80 - 50 - 30 = 0. Anchored right at x -80, its right edge lands at
  // -80 + 50 = -30, and the reach drops out.
  to->anchoredPosition = {from->anchoredPosition.x + (side - from->pivot.x) * from->size.x -
                              (1 - side) * reach,
                          -barHeight - kUnderBar};
  show(*shown);
}

void FigureTips::update() {
  const Input& input = world().input();
  if (!input.pointerPressedThisFrame()) {
    return;
  }
  // Explain() may already have run for this same press; without the frame check its card would be
  // hidden as soon as it came.
  if (showing() && world().framesRun() != shownInFrame_) {
    Hide();
  }
  lookForSignTouched();
}

void FigureTips::lookForSignTouched() {
  const Input& input = world().input();
  const Camera* const camera = world().mainCamera();
  GameObject* const shown = signCard.get();
  if (input.pointerOverUi() || camera == nullptr || shown == nullptr) {
    return;
  }
  const Vec2 screen = world().screen().fromWindow(input.pressPosition());
  const Vec3 touched = camera->screenToWorld({screen.x, screen.y, 0});
  for (GameObject* const object : world().liveObjects()) {
    const auto* const warning = object->getComponent<WearWarning>();
    const auto* const sign = object->getComponent<SpriteRenderer>();
    // A sign with alpha 0 cannot be seen, so a touch there explains nothing.
    if (warning == nullptr || sign == nullptr || !object->activeInHierarchy() ||
        sign->color.a == 0) {
      continue;
    }
    const Vec3 at = object->transform().position();
    // The touch area is a square reaching 0.45 each way from the sign's middle. The text is set
    // last, so it changes only for a sign that was hit, and the first such sign in the list ends
    // the search.
    if (std::fabs(touched.x - at.x) > kSignReach || std::fabs(touched.y - at.y) > kSignReach ||
        !setText(signCardText, signExplanation)) {
      continue;
    }
    shown->transform().setPosition({at.x, at.y + kOverSign, at.z - 0.1f});
    show(*shown);
    return;
  }
}

void FigureTips::lateUpdate() {
  if (!showing()) {
    return;
  }
  shownFor_ += world().time().unscaledDeltaTime();
  if (shownFor_ >= kShownSeconds) {
    Hide();
  }
}

} // namespace mw
