// Runs a script as `mergewave script` does and, after every frame, writes one line: the frame's
// number and a hash of everything the world holds and shows. Every live object's name, tag,
// flags, place in the hierarchy and transform, every field of every component on it, and the
// frame as drawn: two builds that print the same lines ran the same match to the last bit.
//   mergewave_frame_trace SCRIPT [--seed N] [--dump FRAME]
// With --dump, the frame's whole state is written instead of its hash, to see what differs.
// scripts/frame_trace.sh compares this tree with an earlier revision this way.
#include "drivers/sqlite/sqlite_store.h"
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/number_format.h"
#include "engine/reflection.h"
#include "engine/world.h"
#include "frontend/headless/headless_platform.h"
#include "frontend/headless/headless_script_host.h"
#include "game/game_scenes.h"
#include "render/draw_list.h"
#include "render/scene_renderer.h"
#include "script/script_commands.h"
#include "script/script_line_reader.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

namespace mw {
namespace {

// Floats by their bits: a sign of zero or the last bit counts.
void put(std::string& out, const float v) {
  // The bits are written as a decimal integer: 1.0 gives 1065353216, 0.0 gives 0 and -0.0 gives
  // 2147483648. Rounded text would hide such differences.
  out += std::to_string(std::bit_cast<std::uint32_t>(v));
  out += ' ';
}
void put(std::string& out, const Vec2 v) {
  put(out, v.x);
  put(out, v.y);
}
void put(std::string& out, const Vec3 v) {
  put(out, v.x);
  put(out, v.y);
  put(out, v.z);
}
void put(std::string& out, const Color c) {
  out += hexFromColor(c);
  out += ' ';
}

// An object by its place in creation order, which two runs of one match share.
void putRef(std::string& out, const ObjectRef& ref) {
  // A reference that was never set reads "none" and one whose object no longer exists reads
  // "gone", so the two states give different lines. Addresses are kept out, as they vary from run
  // to run.
  const GameObject* const o = ref.get();
  out += o == nullptr ? (ref.isNone() ? "none " : "gone ") : std::to_string(o->serial()) + ' ';
}

// Visitor for the target of a reflected field. Most overloads take a pointer to the field itself,
// so the value is read at the moment of the visit. std::visit needs an overload for every
// alternative, so a new kind of field does not compile until it is handled here.
struct FieldWriter {
  std::string& out;
  void operator()(const std::int32_t* v) const { out += std::to_string(*v) + ' '; }
  void operator()(const float* v) const { put(out, *v); }
  void operator()(const bool* v) const { out += *v ? "t " : "f "; }
  void operator()(const std::string* v) const { out += '"' + *v + "\" "; }
  void operator()(const Vec2* v) const { put(out, *v); }
  void operator()(const Vec3* v) const { put(out, *v); }
  void operator()(const ObjectRef* v) const { putRef(out, *v); }
  // A component reference is written as the object it points to, without telling which component
  // on it is meant.
  void operator()(const ComponentField& f) const { putRef(out, *f.object); }
  void operator()(const AssetField& f) const {
    out += f.ref->asset != nullptr ? f.ref->asset->name() + ' ' : "none ";
  }
  void operator()(const ObjectList* v) const { putList(*v); }
  // A missing list and an empty one both come out as "[] ", here and in putList, so the trace does
  // not tell them apart.
  void operator()(const ObjectListList* v) const {
    out += '[';
    if (*v) {
      for (const ObjectList& list : **v) {
        putList(list);
      }
    }
    out += "] ";
  }
  // A computed field hands back a value instead of a pointer, so it is fetched once and visited
  // again through the putComputed overloads.
  void operator()(const ComputedField& f) const {
    std::visit([this](const auto& value) { putComputed(value); }, f.get());
  }
  void putComputed(const std::int32_t v) const { out += std::to_string(v) + ' '; }
  void putComputed(const float v) const { put(out, v); }
  void putComputed(const bool v) const { out += v ? "t " : "f "; }
  void putComputed(const std::string& v) const { out += '"' + v + "\" "; }
  void putList(const ObjectList& list) const {
    out += '[';
    if (list) {
      for (const ObjectRef& entry : *list) {
        putRef(out, entry);
      }
    }
    out += "] ";
  }
};

// Writes one line for each object and an indented line for each of its components, in the order
// the world holds them. Inactive objects and those waiting to be destroyed are included; templates
// are left out.
void writeObjects(const World& world, std::string& out) {
  for (const GameObject* const o : world.objects()) {
    if (o->isTemplate()) {
      continue;
    }
    out += std::to_string(o->serial()) + ' ' + o->name() + ' ' + o->tag() + ' ';
    // Three fixed places, a dash for each flag that is off: an object that is active itself under
    // an inactive parent reads "a--".
    out += o->activeSelf() ? 'a' : '-';
    out += o->activeInHierarchy() ? 'h' : '-';
    out += o->isDestroyPending() ? 'd' : '-';
    out += ' ';
    putRef(out, o->parent());
    out += '[';
    // The children are listed in order, so a change among siblings alone also changes the hash.
    for (const ObjectRef& child : o->children()) {
      putRef(out, child);
    }
    out += "] ";
    const Transform& t = o->transform();
    put(out, t.localPosition());
    put(out, t.localRotation().x);
    put(out, t.localRotation().y);
    put(out, t.localRotation().z);
    put(out, t.localRotation().w);
    put(out, t.localScale());
    out += '\n';
    for (const auto& component : o->components()) {
      out += "  ";
      out += component->typeName();
      out += ": ";
      // Made afresh for each component, so the fields of one do not run into the next.
      Reflection reflection = Reflection::fieldsOnly();
      component->reflect(reflection);
      for (const FieldInfo& field : reflection.fields()) {
        out += field.name;
        out += '=';
        std::visit(FieldWriter{out}, field.target);
      }
      out += '\n';
    }
  }
}

// One line per entry, led by a letter for its kind. The entries keep their order in the list, so
// the same shapes in another order give another hash.
void writeDrawList(const DrawList& list, std::string& out) {
  for (const DrawList::Entry& entry : list.entries()) {
    switch (entry.kind) {
    case DrawList::Kind::Polygon: {
      const FilledPolygon& p = list.polygon(entry);
      out += "P ";
      for (const Vec2 point : p.points) {
        put(out, point);
      }
      put(out, p.color);
      break;
    }
    case DrawList::Kind::Line: {
      const LineSegment& l = list.line(entry);
      out += "L ";
      put(out, l.from);
      put(out, l.to);
      put(out, l.width);
      put(out, l.color);
      break;
    }
    case DrawList::Kind::Circle: {
      const FilledCircle& c = list.circle(entry);
      out += "C ";
      put(out, c.center);
      put(out, c.radius);
      put(out, c.color);
      break;
    }
    case DrawList::Kind::Text: {
      const TextRun& t = list.text(entry);
      out += "T \"" + t.text + "\" ";
      put(out, t.topLeft);
      put(out, t.size);
      put(out, t.pixelSize);
      // Written as the enum's number, so reordering its values changes the trace even when the
      // picture is the same.
      out += std::to_string(static_cast<int>(t.align)) + ' ';
      put(out, t.color);
      break;
    }
    case DrawList::Kind::Sprite:
      // Drawn as shapes: no sprite entries.
      out += "S ";
      break;
    }
    out += '\n';
  }
}

std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // The byte is mixed in before the multiplication, which wraps modulo 2^64 as unsigned
    // arithmetic does. The cast keeps bytes above 127 from being sign-extended where char is
    // signed, so the hash does not depend on the platform.
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return hash;
}

class FrameTrace final : public WorldObserver {
public:
  explicit FrameTrace(const std::optional<std::uint64_t> dump) : dump_(dump) {}

  void beforeFrame(World&) override {}
  void beforeSceneLoad(World&, int) override {}
  void afterFrame(World& world) override {
    // Counted before the comparison, so frames are numbered from 1 and a dump of frame 0 matches
    // nothing.
    ++frame_;
    // With a dump chosen, the other frames are neither collected nor drawn, and print nothing.
    if (dump_ && *dump_ != frame_) {
      return;
    }
    text_.clear();
    text_ += "time ";
    // The clock is a double, so its bits take 64 where the other numbers take 32.
    text_ += std::to_string(std::bit_cast<std::uint64_t>(world.time().time())) + ' ';
    put(text_, world.time().timeScale());
    text_ += '\n';
    writeObjects(world, text_);
    const Screen& screen = world.screen();
    // Drawn at the world's own screen size, so a change of that size shows in the trace too.
    renderer_.build(world, {static_cast<float>(screen.width), static_cast<float>(screen.height)},
                    drawList_);
    writeDrawList(drawList_, text_);
    if (dump_) {
      std::cout << text_;
    } else {
      // The stream goes back to decimal after the hash, or the next frame's number would be
      // printed in hex.
      std::cout << frame_ << ' ' << std::hex << fnv1a(text_) << std::dec << '\n';
    }
  }

private:
  std::optional<std::uint64_t> dump_;
  std::uint64_t frame_ = 0;
  std::string text_;
  // As shapes, every drawing comes out with its points and colours; a sprite entry would add only
  // its letter.
  SceneRenderer renderer_{SceneRenderer::Drawings::AsShapes};
  DrawList drawList_;
};

// Returns 2 for wrong arguments, an unreadable script or a line that stops the session, and
// otherwise the session's own status.
int run(const int argc, char** argv) {
  std::optional<std::string> file;
  std::uint64_t seed = 0;
  // Stays empty unless --dump is given. emplace then creates the value and yields a reference to
  // it, so one assignment serves both options.
  std::optional<std::uint64_t> dump;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // An option in last place has no value after it, so it falls through to the usage message, as
    // does a second script name.
    if ((word == "--seed" || word == "--dump") && i + 1 < argc) {
      (word == "--seed" ? seed : dump.emplace()) = std::stoull(argv[++i]);
    } else if (!file && !word.starts_with("--")) {
      file = word;
    } else {
      std::cerr << "usage: mergewave_frame_trace SCRIPT [--seed N] [--dump FRAME]\n";
      return 2;
    }
  }
  std::ifstream in(file.value_or(""));
  if (!file || !in) {
    std::cerr << "mergewave_frame_trace: cannot read the script \"" << file.value_or("") << "\"\n";
    return 2;
  }
  // Declared before the platform, so the catalog outlives the world that is given it.
  const GameScenes scenes;
  HeadlessPlatform platform(SqliteStore::openInMemory(std::cerr));
  World& world = platform.world();
  registerGameAssets(world.resources());
  world.setSceneCatalog(scenes);
  prepareScriptStart(world, seed);
  FrameTrace trace(dump);
  // Attached after the start has been prepared, so frame 1 is the first one run from here on.
  world.setObserver(&trace);
  HeadlessScriptHost host(platform);
  // The script's own answers would only mix with the frames' lines.
  std::ostringstream answers;
  ScriptSession session(host, answers, std::cerr);
  std::string line;
  // Any result other than a line ends the loop.
  while (readScriptLine(in, line) == ScriptLineRead::Line) {
    if (!session.runLine(line)) {
      return 2;
    }
  }
  // The trace is declared after the platform and is destroyed before it, so it is detached here
  // while it still exists.
  world.setObserver(nullptr);
  return session.status();
}

} // namespace
} // namespace mw

int main(const int argc, char** argv) {
  return mw::run(argc, argv);
}
