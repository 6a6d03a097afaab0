#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/operation_call.h"
#include "engine/reflection.h"
#include "engine/sprite.h"
#include "engine/text_align.h"
#include "engine/vector_math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mw {

// Placement of an interface element inside its parent: an anchor point in the parent's rect
// (0..1 on each axis), the element's offset from it in layout pixels, and its size.
class RectTransform final : public ComponentOf<RectTransform> {
public:
  static constexpr std::string_view kTypeName = "RectTransform";
  void reflect(Reflection& r) override;

  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 size{100, 30};
  // A stretched axis spans the parent's rect, `size` on that axis adding to it (a negative one
  // insets both ends by half of it); anchor and pivot on that axis are then ignored.
  bool stretchWidth = false;
  bool stretchHeight = false;
};

class Label final : public ComponentOf<Label> {
public:
  static constexpr std::string_view kTypeName = "Label";
  void reflect(Reflection& r) override;

  std::string text;
  float fontSize = 32;
  Color color;
  // Listed as "left", "center" or "right".
  TextAlign alignment = TextAlign::Center;
};

class Image final : public ComponentOf<Image> {
public:
  static constexpr std::string_view kTypeName = "Image";
  void reflect(Reflection& r) override;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float fraction);
  // Sizes the element's rect to the sprite's own pixel size.
  void setNativeSize();
  float width() const;
  float height() const;

  AssetRef<Sprite> sprite;
  // Multiplies the sprite's colours; without a sprite the element is a plain rect of it.
  Color color;
  // Whether the pointer stops here. Pictures that only tell (a pop-up, a flash, a hint) let
  // taps through to the board beneath.
  bool blocksPointer = true;

private:
  float fillAmount_ = 1;
};

// A button's click handlers come in two lists: the calls bound in the scene, which every copy
// of the button inherits, and handlers added while the game runs, which can be removed again.
class Button final : public ComponentOf<Button> {
public:
  static constexpr std::string_view kTypeName = "Button";

  struct BoundCall {
    ObjectRef target;
    OperationCall call;
  };

  void reflect(Reflection& r) override;
  void copyFrom(Component& original, const RefRemap& remap) override;

  void bind(ObjectRef target, std::string componentType, std::string operation,
            Argument argument = {});
  void addListener(std::function<void()> handler);
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  const std::vector<BoundCall>& boundCalls() const { return bound_; }

  // Runs the bound calls, then the added handlers; an inactive button does nothing.
  void click();
  // The clicks that ran, for what shows a press's outcome after the frame.
  std::uint32_t clickCount() const { return clicks_; }

  // Clicks as soon as the pointer goes down on it and lets the press go on to whatever lies
  // beneath, the board included: for what a touch only dismisses (a tip).
  bool clicksOnPressThrough = false;

  // A question a person is asked before a click of theirs counts ("Leave the match?"); empty
  // for none. Only front ends with someone to ask use it; a script's click is not asked.
  std::string confirmation;

private:
  std::vector<BoundCall> bound_;
  std::vector<std::function<void()>> listeners_;
  std::uint32_t clicks_ = 0;
};

} // namespace mw
