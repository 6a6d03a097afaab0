/*
 * Turns what a resolved path reaches into one line of text, and reads and compares such texts.
 * printTarget branches on the kind of target: an object prints its name, a component its owner's
 * name or a label's text, a field goes through FieldPrinter by its type, and a property through
 * printProperty. Names and texts pass through oneLine on the way, so a line break in the game's
 * data cannot split an answer. compareNumbers and sameValue work on texts alone and know nothing
 * of targets.
 */
#include "script/script_values.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/number_format.h"
#include "engine/ui_components.h"

#include <cmath>
#include <limits>

namespace mw {
namespace {

// A backslash in the text is copied as it is, so the result does not tell a real line break from a
// written `\n`.
std::string oneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string printFloat(const float v) {
  return formatShortestFloat(v);
}
std::string printVec(const Vec2 v) {
  return printFloat(v.x) + " " + printFloat(v.y);
}
std::string printVec(const Vec3 v) {
  return printFloat(v.x) + " " + printFloat(v.y) + " " + printFloat(v.z);
}

std::string printRef(const ObjectRef& ref) {
  const GameObject* o = ref.get();
  return o != nullptr ? oneLine(o->name()) : "none";
}

// A null list and an empty one both print `[]`. An entry without an object keeps its place, as in
// `[A, none, B]`, so positions still match the indices.
std::string printList(const ObjectList& list) {
  std::string out = "[";
  if (list) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      out += i > 0 ? ", " : "";
      out += printRef((*list)[i]);
    }
  }
  return out + "]";
}

// A computed field hands back a value, not a pointer to stored data, so it needs a visitor apart
// from FieldPrinter.
struct ComputedPrinter {
  std::string operator()(const std::int32_t v) const { return std::to_string(v); }
  std::string operator()(const float v) const { return printFloat(v); }
  std::string operator()(const bool v) const { return v ? "true" : "false"; }
  std::string operator()(const std::string& v) const { return oneLine(v); }
};

struct FieldPrinter {
  std::string operator()(const std::int32_t* v) const { return std::to_string(*v); }
  std::string operator()(const float* v) const { return printFloat(*v); }
  std::string operator()(const bool* v) const { return *v ? "true" : "false"; }
  std::string operator()(const std::string* v) const { return oneLine(*v); }
  std::string operator()(const Vec2* v) const { return printVec(*v); }
  std::string operator()(const Vec3* v) const { return printVec(*v); }
  std::string operator()(const ObjectRef* v) const { return printRef(*v); }
  // A reference declared as a Label prints the text of that label, as a Label target does in
  // printTarget. If the object has no label, or the declared type is another, the object's name or
  // `none` is printed.
  std::string operator()(const ComponentField& f) const {
    const GameObject* o = f.object->get();
    if (o != nullptr && f.componentType == Label::kTypeName) {
      if (const auto* label = o->getComponent<Label>()) {
        return oneLine(label->text);
      }
    }
    return printRef(*f.object);
  }
  std::string operator()(const AssetField& f) const {
    return f.ref->asset != nullptr ? oneLine(f.ref->asset->name()) : "none";
  }
  std::string operator()(const ObjectList* v) const { return printList(*v); }
  std::string operator()(const ObjectListList* v) const {
    std::string out = "[";
    if (*v) {
      for (std::size_t i = 0; i < (*v)->size(); ++i) {
        out += i > 0 ? ", " : "";
        out += printList((**v)[i]);
      }
    }
    return out + "]";
  }
  std::string operator()(const ComputedField& f) const {
    return std::visit(ComputedPrinter{}, f.get());
  }
};

std::string printProperty(const GameObject& o, const ObjectProperty property) {
  const Transform& t = o.transform();
  switch (property) {
  case ObjectProperty::Active:
    return o.activeSelf() ? "true" : "false";
  case ObjectProperty::ActiveInHierarchy:
    return o.activeInHierarchy() ? "true" : "false";
  case ObjectProperty::Name:
    return oneLine(o.name());
  case ObjectProperty::Tag:
    return oneLine(o.tag());
  case ObjectProperty::X:
    return printFloat(t.position().x);
  case ObjectProperty::Y:
    return printFloat(t.position().y);
  case ObjectProperty::Z:
    return printFloat(t.position().z);
  case ObjectProperty::Position:
    return printVec(t.position());
  case ObjectProperty::Scale:
    return printVec(t.localScale());
  case ObjectProperty::Rotation:
    return printVec(t.eulerAngles());
  case ObjectProperty::Up:
    return printVec(t.up());
  }
  return "";
}

} // namespace

std::string printTarget(const PathTarget& target) {
  switch (target.kind) {
  case PathTarget::Kind::Object:
    return oneLine(target.object->name());
  case PathTarget::Kind::Component:
    // The cast gives null for other components, which then print their owner's name, so a
    // component target needs `object` set as well.
    if (const auto* label = dynamic_cast<const Label*>(target.component)) {
      return oneLine(label->text);
    }
    return oneLine(target.object->name());
  case PathTarget::Kind::Field:
    return std::visit(FieldPrinter{}, target.field);
  case PathTarget::Kind::Property:
    return printProperty(*target.object, target.property);
  }
  return "";
}

// Writes `out` only on success. Signs, spaces and an empty text are refused; leading zeros are
// accepted.
bool parseUint64(const std::string_view text, std::uint64_t& out) {
  if (text.empty()) {
    return false;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, because unsigned overflow would wrap silently. At
    // 1844674407370955161 a further 5 just fits and gives the maximum, while a 6 lowers the limit
    // to 1844674407370955160 and is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
      return false;
    }
    value = value * 10 + digit;
  }
  out = value;
  return true;
}

bool compareNumbers(const std::string_view a, const std::string_view b, int& order) {
  std::int32_t ia = 0;
  std::int32_t ib = 0;
  // Whole numbers are compared as integers first, since a float cannot tell 16777216 from
  // 16777217. If either text is no int32, both are read as floats.
  if (parseInt32(a, ia) && parseInt32(b, ib)) {
    order = ia < ib ? -1 : (ia > ib ? 1 : 0);
    return true;
  }
  float fa = 0;
  float fb = 0;
  // Both comparisons below are false for nan, which would make it come out as equal, so it is
  // refused here.
  if (!parseFloat(a, fa) || !parseFloat(b, fb) || std::isnan(fa) || std::isnan(fb)) {
    return false;
  }
  order = fa < fb ? -1 : (fa > fb ? 1 : 0);
  return true;
}

bool sameValue(const std::string_view actual, const std::string_view expected) {
  int order = 0;
  // Equal texts match without being numbers, so `nan` equals `nan` here although compareNumbers
  // refuses it.
  return actual == expected || (compareNumbers(actual, expected, order) && order == 0);
}

} // namespace mw
