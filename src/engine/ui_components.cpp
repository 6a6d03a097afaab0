/*
 * Exposes the interface components to Reflection, and carries out image sizing and button clicks.
 * Plain members are listed as fields, while values that need conversion, clamping or computing go
 * through property callbacks. An Image keeps no size of its own: it reads and writes the
 * RectTransform on the same object. A Button runs its bound calls before its listeners, and only
 * the bound calls pass to a copy.
 */
#include "engine/ui_components.h"

#include "engine/game_object.h"
#include "engine/vector_drawing.h"

#include <optional>

namespace mw {
namespace {

std::string_view alignmentName(const TextAlign align) {
  switch (align) {
  case TextAlign::Left:
    return "left";
  case TextAlign::Center:
    return "center";
  case TextAlign::Right:
    return "right";
  }
  // A value outside the three enumerators reads as centered.
  return "center";
}

std::optional<TextAlign> alignmentFromName(const std::string_view name) {
  for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    // Searching through alignmentName() keeps one spelling for both directions; the match is
    // exact, so "Left" finds nothing.
    if (alignmentName(align) == name) {
      return align;
    }
  }
  return std::nullopt;
}

} // namespace

void RectTransform::reflect(Reflection& r) {
  r.field("anchor", anchor, kPublic);
  r.field("pivot", pivot, kPublic);
  r.field("anchoredPosition", anchoredPosition, kPublic);
  r.field("size", size, kPublic);
  r.field("stretchWidth", stretchWidth, kPublic);
  r.field("stretchHeight", stretchHeight, kPublic);
}

void Label::reflect(Reflection& r) {
  r.field("text", text, kPublic);
  r.field("fontSize", fontSize, kPublic);
  reflectColor(r, "color", color);
  r.property(
      "alignment", [this] { return ComputedValue{std::string(alignmentName(alignment))}; },
      [this](const ComputedValue& v) {
        const auto* name = std::get_if<std::string>(&v);
        // A value that is no string, or an unknown name, leaves the alignment as it was and
        // returns false.
        const std::optional<TextAlign> parsed = name ? alignmentFromName(*name) : std::nullopt;
        if (parsed) {
          alignment = *parsed;
        }
        return parsed.has_value();
      },
      kPublic);
}

void Image::reflect(Reflection& r) {
  r.field("sprite", sprite, kPublic);
  reflectColor(r, "color", color);
  r.field("blocksPointer", blocksPointer, kPublic);
  r.property(
      "fillAmount", [this] { return ComputedValue{fillAmount_}; },
      [this](const ComputedValue& v) {
        // Only a float is accepted, and it goes through the clamp: 1.5 is stored as 1 and still
        // returns true.
        const float* f = std::get_if<float>(&v);
        if (f != nullptr) {
          setFillAmount(*f);
        }
        return f != nullptr;
      },
      kPublic);
  // Width and height get a getter only, since they come from the RectTransform.
  r.property(
      "width", [this] { return ComputedValue{width()}; }, kPublic);
  r.property(
      "height", [this] { return ComputedValue{height()}; }, kPublic);
}

void Image::setFillAmount(const float fraction) {
  // Not-a-number (health over a zero maximum) shows as empty rather than poisoning the bar.
  fillAmount_ = !(fraction > 0) ? 0 : (fraction > 1 ? 1 : fraction);
}

// Without a sprite or a RectTransform nothing changes.
void Image::setNativeSize() {
  if (!sprite) {
    return;
  }
  if (auto* rect = gameObject().getComponent<RectTransform>()) {
    rect->size = {sprite->width(), sprite->height()};
  }
}

float Image::width() const {
  const auto* rect = gameObject().getComponent<RectTransform>();
  return rect ? rect->size.x : 0;
}

float Image::height() const {
  const auto* rect = gameObject().getComponent<RectTransform>();
  return rect ? rect->size.y : 0;
}

void Button::reflect(Reflection& r) {
  r.field("confirmation", confirmation, kPublic);
  r.field("clicksOnPressThrough", clicksOnPressThrough, kPublic);
  // Counts the added listeners only, not the bound calls.
  r.property(
      "handlers", [this] { return ComputedValue{static_cast<std::int32_t>(listeners_.size())}; },
      kPublic);
}

// The cast is unchecked, so `original` must be a Button. Listeners and the click count are not
// taken over: a copied handler would keep acting on whatever it captured for the original.
void Button::copyFrom(Component& original, const RefRemap& remap) {
  const auto& source = static_cast<const Button&>(original);
  confirmation = source.confirmation;
  clicksOnPressThrough = source.clicksOnPressThrough;
  bound_ = source.bound_;
  for (BoundCall& call : bound_) {
    // Both the target and an object passed as argument go through the remap; missing either would
    // leave the copy's call with the original's reference.
    call.target = remap.apply(call.target);
    if (auto* object = std::get_if<ObjectRef>(&call.call.argument)) {
      *object = remap.apply(*object);
    }
  }
}

void Button::bind(ObjectRef target, std::string componentType, std::string operation,
                  Argument argument) {
  bound_.push_back(
      {target, OperationCall{std::move(componentType), std::move(operation), std::move(argument)}});
}

void Button::addListener(std::function<void()> handler) {
  listeners_.push_back(std::move(handler));
}

void Button::click() {
  if (!gameObject().activeInHierarchy()) {
    return;
  }
  // Counted before the handlers run, so one that reads clickCount() sees this click included.
  ++clicks_;
  // Handlers may rebind the button (a menu that takes over its buttons), so run from copies.
  const std::vector<BoundCall> bound = bound_;
  for (const BoundCall& boundCall : bound) {
    callOperation(boundCall.target, boundCall.call);
  }
  // This copy is taken after the bound calls, so a listener added by a bound call runs within this
  // click, while one added by a listener waits for the next.
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& handler : listeners) {
    handler();
  }
}

} // namespace mw
