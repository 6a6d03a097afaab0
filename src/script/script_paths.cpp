/*
 * Turns the text of a script path into the object, component, field or property it names.
 * parsePath splits the text into a root and steps without touching the world. resolvePath then
 * finds the root through findMatches and applies one step at a time, each starting from the
 * PathTarget the step before it gave. What a step after a field does depends on the type the field
 * holds, so FieldStep visits it. The first failure ends the walk and is reported with the whole
 * path. resolveSelector and resolveComponent narrow what a path reaches, while countMatches needs
 * only the root.
 */
#include "script/script_paths.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/world.h"

#include <array>
#include <limits>

namespace mw {
namespace {

// Larger indices are out of range anyway; capping keeps the arithmetic in bounds.
constexpr std::size_t kIndexCap = 1000000000;

struct PropertyName {
  std::string_view name;
  ObjectProperty property;
};

constexpr std::array<PropertyName, 11> kProperties{{
    {"active", ObjectProperty::Active},
    {"activeInHierarchy", ObjectProperty::ActiveInHierarchy},
    {"name", ObjectProperty::Name},
    {"tag", ObjectProperty::Tag},
    {"x", ObjectProperty::X},
    {"y", ObjectProperty::Y},
    {"z", ObjectProperty::Z},
    {"position", ObjectProperty::Position},
    {"scale", ObjectProperty::Scale},
    {"rotation", ObjectProperty::Rotation},
    {"up", ObjectProperty::Up},
}};

// For paths that parse but whose root or a later step finds nothing; text that parsePath rejects
// gets malformed instead.
Failure unresolved(const std::string_view path, const std::string& why) {
  return {"path '" + std::string(path) + "' does not resolve: " + why};
}

Failure malformed(const std::string_view path, const std::string& why) {
  return {"path '" + std::string(path) + "' is malformed: " + why};
}

// Reads `[digits]` at `i`, which holds '['.
bool readIndex(const std::string_view text, std::size_t& i, std::size_t& index) {
  ++i;
  const std::size_t start = i;
  index = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    index = index * 10 + static_cast<std::size_t>(text[i] - '0');
    // Applied after each digit, so the next multiplication starts from kIndexCap at most. The
    // digits after the cap are still consumed, so that the closing bracket is found:
    // `[99999999999]` reads as 1000000000.
    if (index > kIndexCap) {
      index = kIndexCap;
    }
    ++i;
  }
  // Rejects `[]`, `[3` and `[-1]`. On failure `i` stays where reading stopped, so a caller has to
  // give up rather than read on.
  if (i == start || i == text.size() || text[i] != ']') {
    return false;
  }
  ++i;
  return true;
}

// Takes every character up to the next '.' or '[' or the end, spaces included. An object whose
// name contains one of those two cannot be written in full. The result may be empty, which
// parsePath turns into an error.
std::string readName(const std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && text[i] != '.' && text[i] != '[') {
    ++i;
  }
  return std::string(text.substr(start, i - start));
}

struct Matches {
  std::vector<GameObject*> objects;
  std::string description; // "carrying 'GameController'"
};

// The first `wanted` objects that match, in creation order, or all of them when there are
// fewer: a script that waits on a value asks for its root every frame the objects change.
Matches findMatches(const World& world, const ParsedPath::RootKind kind, const std::string& name,
                    const std::size_t wanted) {
  Matches matches;
  for (GameObject* o : world.objects()) {
    if (matches.objects.size() == wanted) {
      break;
    }
    // Templates match no root of any kind, so they are neither counted nor take up an index.
    if (o->isTemplate()) {
      continue;
    }
    // For a behaviour root the name is a component type. An object is added once, however many
    // such components it carries.
    const bool match = kind == ParsedPath::RootKind::Name  ? o->name() == name
                       : kind == ParsedPath::RootKind::Tag ? o->tag() == name
                                                           : o->findComponent(name) != nullptr;
    if (match) {
      matches.objects.push_back(o);
    }
  }
  // Filled in even when nothing matched, because resolveRoot builds its error from it.
  matches.description = kind == ParsedPath::RootKind::Name  ? "named " + inQuotes(name)
                        : kind == ParsedPath::RootKind::Tag ? "tagged " + inQuotes(name)
                                                            : "carrying " + inQuotes(name);
  return matches;
}

// Where a target lies on its path.
struct Place {
  std::shared_ptr<const ParsedPath> path;
  std::size_t depth = 0;

  // The same path one step further on; the parsed path is shared, not copied.
  Place next() const { return {path, depth + 1}; }
};

PathTarget placed(PathTarget t, const Place& place) {
  t.path = place.path;
  t.depth = place.depth;
  return t;
}

PathTarget objectTarget(GameObject& object, const Place& place) {
  PathTarget t;
  t.kind = PathTarget::Kind::Object;
  t.object = &object;
  return placed(std::move(t), place);
}

PathTarget componentTarget(Component& component, const Place& place) {
  PathTarget t;
  t.kind = PathTarget::Kind::Component;
  t.object = &component.gameObject();
  t.component = &component;
  return placed(std::move(t), place);
}

// `owner` is the object whose component holds the field. For entries of a list and fields of an
// asset the callers hand on the object of the target before, so it remains the last object the
// path went through.
PathTarget fieldTarget(FieldTarget field, const Place& place, GameObject* owner) {
  PathTarget t;
  t.kind = PathTarget::Kind::Field;
  t.object = owner;
  t.field = std::move(field);
  return placed(std::move(t), place);
}

std::string counted(const std::size_t n, const std::string_view one, const std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string objectName(const GameObject& o) {
  return "object " + inQuotes(o.name());
}

// A step after an object: one of its own segments, else one of its components.
Result<PathTarget> objectStep(GameObject& object, const std::string& name, const Place& place) {
  // Built-in segments come first, so a component whose type has one of these names cannot be
  // reached by this step.
  for (const PropertyName& p : kProperties) {
    if (p.name == name) {
      PathTarget t = objectTarget(object, place);
      t.kind = PathTarget::Kind::Property;
      t.property = p.property;
      return t;
    }
  }
  if (Component* c = object.findComponent(name)) {
    return componentTarget(*c, place);
  }
  return Failure{"no segment or component " + inQuotes(name) + " on " + objectName(object)};
}

// A step after a behaviour: a field of its data model, else a segment of its object.
Result<PathTarget> componentStep(Component& component, const std::string& name,
                                 const Place& place) {
  Reflection reflection;
  component.reflect(reflection);
  // Fields come first here: a field called `x` hides the object's own `x`. The target is copied
  // into the PathTarget, which outlives the local reflection.
  if (const FieldInfo* f = reflection.findField(name)) {
    return fieldTarget(f->target, place, &component.gameObject());
  }
  // Also lets a path go from one component to another on the same object.
  Result<PathTarget> onObject = objectStep(component.gameObject(), name, place);
  if (onObject.ok()) {
    return onObject;
  }
  // The object's own message is dropped for one that names the component, since both places were
  // searched.
  return Failure{"no field or segment " + inQuotes(name) + " on " +
                 std::string(component.typeName())};
}

PathTarget listCount(const PathTarget& list, const std::size_t size, const Place& place) {
  const auto count = static_cast<std::int32_t>(size);
  // The size is captured as a number when the path is resolved, so the target goes on giving that
  // count if the list changes. Resolve the path again for the current one.
  PathTarget t =
      fieldTarget(ComputedField{[count] { return ComputedValue{count}; }, {}}, place, list.object);
  t.readOnly = true;
  return t;
}

// A step after a field: through a reference, into an asset, or into a list.
struct FieldStep {
  // These refer to the arguments of the step() call that made this visitor, so it must not outlive
  // that call.
  const PathTarget& from;
  const ParsedPath::Step& step;
  Place place;

  Result<PathTarget> notAList() const { return Failure{inQuotes(from.label()) + " is not a list"}; }
  Result<PathTarget> noSegments() const {
    return Failure{inQuotes(from.label()) + " has no segment " + inQuotes(step.name)};
  }
  Result<PathTarget> none() const {
    return Failure{inQuotes(from.label()) + " is none, so it has no " + inQuotes(step.name)};
  }

  Result<PathTarget> operator()(ObjectRef* ref) const {
    if (step.isIndex()) {
      return notAList();
    }
    GameObject* o = ref->get();
    return o == nullptr ? none() : objectStep(*o, step.name, place);
  }
  Result<PathTarget> operator()(const ComponentField& ref) const {
    if (step.isIndex()) {
      return notAList();
    }
    GameObject* o = ref.object->get();
    if (o == nullptr) {
      return none();
    }
    Component* c = o->findComponent(ref.componentType);
    // When the object lacks the component the field asks for, the name is looked up on the object
    // itself instead of failing at once.
    return c != nullptr ? componentStep(*c, step.name, place) : objectStep(*o, step.name, place);
  }
  Result<PathTarget> operator()(const AssetField& ref) const {
    if (step.isIndex()) {
      return notAList();
    }
    if (ref.ref->asset == nullptr) {
      return none();
    }
    // Only read through this reflection: scripts never write into shared assets.
    auto& asset = const_cast<Asset&>(*ref.ref->asset);
    Reflection reflection;
    asset.reflect(reflection);
    const FieldInfo* f = reflection.findField(step.name);
    if (f == nullptr) {
      return Failure{"no field " + inQuotes(step.name) + " on asset " + inQuotes(asset.name())};
    }
    // An asset has no owning object, so the target keeps the one through which the asset was
    // reached.
    PathTarget t = fieldTarget(f->target, place, from.object);
    t.readOnly = true;
    return t;
  }
  template <class List> Result<PathTarget> intoList(const std::shared_ptr<List>& list) const {
    // A list pointer that is null counts as empty: `count` gives 0 and every index fails below,
    // before the list is dereferenced.
    const std::size_t size = list ? list->size() : 0;
    if (!step.isIndex()) {
      return step.name == "count" ? Result<PathTarget>(listCount(from, size, place)) : noSegments();
    }
    // Indices count from 0, so `[3]` on a list of three fails with "has 3 entries".
    if (step.index >= size) {
      return Failure{"index " + std::to_string(step.index) + " is out of range: " +
                     inQuotes(from.label()) + " has " + counted(size, "entry", "entries")};
    }
    PathTarget t = fieldTarget(&(*list)[step.index], place, from.object);
    // The field points at the entry inside the list. Sharing ownership stops the list from being
    // freed if its owner drops it while the target is in use.
    t.keepAlive = list;
    return t;
  }
  Result<PathTarget> operator()(ObjectList* list) const { return intoList(*list); }
  Result<PathTarget> operator()(ObjectListList* lists) const { return intoList(*lists); }
  // Takes the field types that lead nowhere. The overloads above are preferred for the types they
  // name, so a new kind of field that can be stepped through needs its own overload.
  template <class Other> Result<PathTarget> operator()(const Other&) const {
    return step.isIndex() ? notAList() : noSegments();
  }
};

Result<PathTarget> step(const PathTarget& from, const ParsedPath::Step& s) {
  // One deeper than `from`, so a new target's label includes this step, while the errors here use
  // from.label() and name the part that did resolve.
  const Place place = Place{from.path, from.depth}.next();
  switch (from.kind) {
  case PathTarget::Kind::Object:
    if (s.isIndex()) {
      return Failure{inQuotes(from.label()) + " is an object, not a list"};
    }
    return objectStep(*from.object, s.name, place);
  case PathTarget::Kind::Component:
    if (s.isIndex()) {
      return Failure{inQuotes(from.label()) + " is a behaviour, not a list"};
    }
    return componentStep(*from.component, s.name, place);
  case PathTarget::Kind::Field:
    return std::visit(FieldStep{from, s, place}, from.field);
  case PathTarget::Kind::Property:
    // Properties end a path. `@Tower.position.x` fails with "'@Tower.position' has no segment
    // 'x'".
    break;
  }
  if (s.isIndex()) {
    return Failure{inQuotes(from.label()) + " is not a list"};
  }
  return Failure{inQuotes(from.label()) + " has no segment " + inQuotes(s.name)};
}

std::string rootText(const ParsedPath& path) {
  const char* prefix = path.rootKind == ParsedPath::RootKind::Name  ? "@"
                       : path.rootKind == ParsedPath::RootKind::Tag ? "#"
                                                                    : "";
  // Rebuilt from the parsed parts, so `#Foe[02]` shows as `#Foe[2]`.
  std::string text = prefix + path.rootName;
  if (path.rootIndex) {
    text += "[" + std::to_string(*path.rootIndex) + "]";
  }
  return text;
}

Result<PathTarget> resolveRoot(const World& world,
                               const std::shared_ptr<const ParsedPath>& shared) {
  const ParsedPath& path = *shared;
  const Place place{shared, 0};
  // A root without an index means the first match.
  const std::size_t index = path.rootIndex.value_or(0);
  // Asks for just enough matches to reach the index. `#Foe[2]` asks for three; if only two exist,
  // both come back and the error can say so.
  const Matches matches = findMatches(world, path.rootKind, path.rootName, index + 1);
  if (index >= matches.objects.size()) {
    if (matches.objects.empty()) {
      return Failure{"no live object " + matches.description};
    }
    return Failure{"index " + std::to_string(index) + " is out of range: " +
                   counted(matches.objects.size(), "live object", "live objects") + " " +
                   matches.description};
  }
  GameObject& object = *matches.objects[index];
  if (path.rootKind == ParsedPath::RootKind::Behaviour) {
    // findMatches kept this object because the same lookup found a component, so the result is not
    // null here.
    return componentTarget(*object.findComponent(path.rootName), place);
  }
  return objectTarget(object, place);
}

} // namespace

std::string inQuotes(const std::string_view text) {
  return "'" + std::string(text) + "'";
}

// `#Foe[1].targets[0]` becomes a Tag root `Foe` with root index 1 and two steps, the name
// `targets` and the index 0. Text that is empty, a lone '@' or '#', or starts with '.' or '[' has
// no root name and fails.
Result<ParsedPath> parsePath(const std::string_view text) {
  ParsedPath path;
  path.text = std::string(text);
  std::size_t i = 0;
  if (!text.empty() && (text[0] == '@' || text[0] == '#')) {
    path.rootKind = text[0] == '@' ? ParsedPath::RootKind::Name : ParsedPath::RootKind::Tag;
    ++i;
  }
  path.rootName = readName(text, i);
  if (path.rootName.empty()) {
    return malformed(text, "it has no root name");
  }
  while (i < text.size()) {
    ParsedPath::Step s;
    if (text[i] == '[') {
      if (!readIndex(text, i, s.index)) {
        return malformed(text, "an index is written [digits]");
      }
      // Only an index directly after the root name selects among the matches. In `#Foe[1][0]` the
      // second one becomes a step, which then fails because an object is not a list.
      if (path.steps.empty() && !path.rootIndex) {
        path.rootIndex = s.index;
        continue;
      }
    } else if (text[i] == '.') {
      ++i;
      s.name = readName(text, i);
      // Step::isIndex takes an empty name to mean an index, so a segment without a name must never
      // become a step.
      if (s.name.empty()) {
        return malformed(text, "an empty segment");
      }
    } else {
      // readName stops only at '.', '[' or the end, so this is reached just after a ']', as in
      // `Foe[1]x`.
      return malformed(text, "unexpected " + inQuotes(text.substr(i, 1)) + " after an index");
    }
    path.steps.push_back(std::move(s));
  }
  return path;
}

std::string PathTarget::label() const {
  if (path == nullptr) {
    return {};
  }
  std::string text = rootText(*path);
  // Covers only the steps that led to this target; the second bound guards against a depth beyond
  // the path.
  for (std::size_t i = 0; i < depth && i < path->steps.size(); ++i) {
    const ParsedPath::Step& s = path->steps[i];
    text += s.isIndex() ? "[" + std::to_string(s.index) + "]" : "." + s.name;
  }
  return text;
}

Result<PathTarget> resolvePath(World& world, const ParsedPath& path) {
  // The targets hold this copy, so their labels still work after the caller's path is gone.
  Result<PathTarget> current = resolveRoot(world, std::make_shared<const ParsedPath>(path));
  bool throughFieldValue = false;
  for (const ParsedPath::Step& s : path.steps) {
    if (!current.ok()) {
      break;
    }
    // Looked at before the step is taken, so only a field that was stepped out of counts:
    // `Tower.target` leaves the flag unset, `Tower.target.name` sets it.
    throughFieldValue = throughFieldValue || current.value().kind == PathTarget::Kind::Field;
    current = step(current.value(), s);
  }
  if (current.ok()) {
    // Each step builds a new target, so the flag is collected outside them and stored in the last
    // one.
    current.value().throughFieldValue = throughFieldValue;
  }
  if (!current.ok()) {
    return unresolved(path.text, current.error());
  }
  return current;
}

Result<PathTarget> resolvePath(World& world, const std::string_view text) {
  Result<ParsedPath> parsed = parsePath(text);
  if (!parsed.ok()) {
    return Failure{parsed.error()};
  }
  return resolvePath(world, parsed.value());
}

Result<ObjectRef> resolveSelector(World& world, const std::string_view text) {
  // Checked before parsing, so `none` can never be read as a behaviour root. The empty reference
  // is a success, not an error.
  if (text == "none") {
    return ObjectRef{};
  }
  Result<PathTarget> target = resolvePath(world, text);
  if (!target.ok()) {
    return Failure{target.error()};
  }
  const PathTarget& t = target.value();
  if (t.kind == PathTarget::Kind::Object || t.kind == PathTarget::Kind::Component) {
    return t.object->ref();
  }
  if (t.kind == PathTarget::Kind::Field) {
    if (const auto* ref = std::get_if<ObjectRef*>(&t.field)) {
      // The variant holds a pointer to the reference, hence two dereferences. A reference to
      // nothing is copied out as it is and also counts as success.
      return **ref;
    }
    if (const auto* ref = std::get_if<ComponentField>(&t.field)) {
      return *ref->object;
    }
  }
  return Failure{"selector " + inQuotes(text) + " does not end on an object"};
}

Result<Component*> resolveComponent(World& world, const std::string_view text) {
  Result<PathTarget> target = resolvePath(world, text);
  if (!target.ok()) {
    return Failure{target.error()};
  }
  const PathTarget& t = target.value();
  if (t.kind == PathTarget::Kind::Component) {
    return t.component;
  }
  // Every target has a `field`, whatever its kind, so the kind must be checked too before its
  // content means anything.
  if (const auto* ref = std::get_if<ComponentField>(&t.field);
      ref != nullptr && t.kind == PathTarget::Kind::Field) {
    GameObject* o = ref->object->get();
    // Unlike resolveSelector, an empty reference is an error here, since there is no component to
    // return.
    if (o == nullptr) {
      return Failure{inQuotes(text) + " is none"};
    }
    if (Component* c = o->findComponent(ref->componentType)) {
      return c;
    }
    return Failure{objectName(*o) + " has no " + std::string(ref->componentType)};
  }
  return Failure{inQuotes(text) + " is not a behaviour"};
}

Result<std::int32_t> countMatches(World& world, const std::string_view text) {
  Result<ParsedPath> parsed = parsePath(text);
  if (!parsed.ok()) {
    return Failure{parsed.error()};
  }
  const ParsedPath& path = parsed.value();
  // An index or a step would narrow the result to one place, so there would be nothing to count.
  if (path.rootIndex || !path.steps.empty()) {
    return Failure{"count takes a bare #Tag, @Name or behaviour name, not " + inQuotes(text)};
  }
  // A limit that is never reached makes the search visit every object. No match gives 0, not a
  // failure.
  const Matches matches =
      findMatches(world, path.rootKind, path.rootName, std::numeric_limits<std::size_t>::max());
  return static_cast<std::int32_t>(matches.objects.size());
}

} // namespace mw
