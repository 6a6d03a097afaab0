/*
 * Runs the game without a window, driven by script lines, and turns what its world shows into
 * figures and complaints in words. inspectScreen lays the canvas out and walks the elements in
 * drawing order into a ScreenReport; layoutProblems, outsideSafeArea and interfaceCoverage then
 * work from that report alone. The reach of the board's cells takes another path: fingerFieldOf
 * collects what takes the pointer, and cellsInView and cellsOutOfReach test the cells' centres
 * against it. Reports hold plain pointers to the world's objects, so they must be read before the
 * scene changes or the game goes away.
 */
#include "layout_fixture.h"

#include "drivers/sqlite/sqlite_store.h"
#include "engine/game_object.h"
#include "engine/render_components.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/game_scenes.h"
#include "script/script_commands.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace mw::test {
namespace {

std::string describe(const GameObject& object) {
  return "\"" + object.name() + "\"";
}

std::string describe(const WindowRect& r) {
  std::ostringstream out;
  out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
  return out.str();
}

// One pixel of slack lets neighbours touch or share a rounded edge. With one rect ending at 100,
// another starting at 99 does not overlap it (99 + 1 < 100 fails), but one starting at 98 does.
bool overlap(const WindowRect& a, const WindowRect& b) {
  constexpr float kSlack = 1;
  return a.left + kSlack < b.right() && b.left + kSlack < a.right() &&
         a.top + kSlack < b.bottom() && b.top + kSlack < a.bottom();
}

// The slack works the other way here: the inner rect may stick out by up to one pixel on each side
// and still count as inside.
bool inside(const WindowRect& inner, const WindowRect& outer) {
  constexpr float kSlack = 1;
  return inner.left >= outer.left - kSlack && inner.top >= outer.top - kSlack &&
         inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

// The nearest button, or else the nearest picture, at or above the label.
const GameObject* ownerOf(const GameObject& label) {
  const GameObject* picture = nullptr;
  // The walk starts at the parent, so a button or picture on the label's own object is not its
  // owner. It goes on after the first picture, because a button further up still wins over a
  // nearer picture.
  for (const GameObject* o = label.parent().get(); o != nullptr; o = o->parent().get()) {
    if (o->getComponent<Button>() != nullptr) {
      return o;
    }
    if (picture == nullptr && o->getComponent<Image>() != nullptr) {
      picture = o;
    }
  }
  return picture;
}

// Renders the text with the real font to learn its true size, then places it as the renderer
// would. Returns nothing where there is no text to draw or the font gives no surface, so callers
// can pass any element.
std::optional<ShownText> measure(SceneRenderer& renderer, const LaidOutElement& element,
                                 TtfFonts& fonts, const float pixelsPerPoint, const bool inWorld) {
  const std::optional<TextRun> run = renderer.labelRun(element, pixelsPerPoint, inWorld);
  if (!run) {
    return std::nullopt;
  }
  const int pixelSize = textPixelSize(*run);
  // A size of zero never reaches the font; it ends as "nothing shown", like a failed rendering.
  SDL_Surface* surface =
      pixelSize > 0 ? fonts.renderWhite(pixelSize, run->align, run->text) : nullptr;
  if (surface == nullptr) {
    return std::nullopt;
  }
  const SDL_FRect placed = placeText(*run, surface->w, surface->h);
  // Placing may scale the rendered text down, so the size a reader sees is the font's size times
  // this ratio. A surface 40 pixels high placed 30 high gives 0.75; at 36 pixels and 3 pixels a
  // point that is 36 * 0.75 / 3 = 9 points.
  const float shrink = placed.h / static_cast<float>(surface->h);
  // The surface is ours to free, and its width and height must have been read by now.
  SDL_FreeSurface(surface);
  // The owner's rect stays empty here, because one element alone does not tell where another lies;
  // inspectScreen fills it in after its walk.
  ShownText shown{element.object,
                  run->text,
                  {placed.x, placed.y, placed.w, placed.h},
                  static_cast<float>(pixelSize) * shrink / pixelsPerPoint,
                  ownerOf(*element.object),
                  {},
                  inWorld};
  return shown;
}

// A button that takes the pointer, as the router decides: one that clicks on a press going
// through (a tip, what a figure means) only tells and lets the press go on.
bool isControl(const GameObject& object) {
  const Button* const button = object.getComponent<Button>();
  return button != nullptr && !button->clicksOnPressThrough;
}

// What hides the things beneath it. A button that lets the press through still counts if its own
// picture blocks the pointer, whereas takesPointer leaves such a button out.
bool blocks(const GameObject& object) {
  const Image* image = object.getComponent<Image>();
  return isControl(object) || (image != nullptr && image->blocksPointer);
}

// Strict: an object is not its own ancestor, so callers that mean "this or below it" compare the
// object itself as well.
bool isAncestor(const GameObject& ancestor, const GameObject& object) {
  for (const GameObject* o = object.parent().get(); o != nullptr; o = o->parent().get()) {
    if (o == &ancestor) {
      return true;
    }
  }
  return false;
}

enum class Cover { None, Part, Whole };

// How much of element `i` the pictures and buttons drawn after it hide, tried at nine points.
Cover coverOf(const std::vector<LaidOutElement>& elements, const std::size_t i) {
  const WindowRect& r = elements[i].rect;
  int covered = 0;
  int points = 0;
  // The outer samples stand one percent in from the edges, so a neighbour that merely touches
  // hides nothing. An element 200 wide at 100 is tried at x = 102, 200 and 298.
  for (const float fx : {0.01f, 0.5f, 0.99f}) {
    for (const float fy : {0.01f, 0.5f, 0.99f}) {
      const Vec2 at{r.left + r.width * fx, r.top + r.height * fy};
      ++points;
      // Later elements are drawn on top, so the search starts after `i`. An element's own
      // ancestors are left out, since a panel does not hide its own contents.
      for (std::size_t j = i + 1; j < elements.size(); ++j) {
        const GameObject& other = *elements[j].object;
        if (blocks(other) && !isAncestor(other, *elements[i].object) &&
            elements[j].rect.contains(at)) {
          ++covered;
          // One cover is enough for a point. Without the break two stacked panels would count it
          // twice, and `covered` could no longer be compared with `points`.
          break;
        }
      }
    }
  }
  return covered == 0 ? Cover::None : covered == points ? Cover::Whole : Cover::Part;
}

// What a finger may aim at: the window less every element that takes the pointer (as the
// pointer router decides) grown by a quarter fingertip, so that a finger aimed at a point
// there meets no control. At the window's edges a miss meets nothing, so they take no more.
struct FingerField {
  Vec2 window;
  std::vector<WindowRect> takers;

  bool takenAt(const Vec2 p) const {
    return std::any_of(takers.begin(), takers.end(),
                       [p](const WindowRect& r) { return r.contains(p); });
  }
  bool freeAt(const Vec2 p) const {
    return WindowRect{0, 0, window.x, window.y}.contains(p) && !takenAt(p);
  }

  // Whether any point of `area` is free: the rects' edges cut its part in the window into
  // pieces that are either wholly free or wholly taken, so the middle of each piece decides.
  bool freeSomewhereIn(const WindowRect& area) const {
    // The area is first clipped to the window, since a point outside it is not free.
    const float left = std::max(area.left, 0.0f);
    const float right = std::min(area.right(), window.x);
    const float top = std::max(area.top, 0.0f);
    const float bottom = std::min(area.bottom(), window.y);
    // Written with negations so that a NaN edge ends here too. An area with no width or no height,
    // before or after the clip, has no pieces to try and counts as not free.
    if (!(left < right) || !(top < bottom)) {
      return false;
    }
    std::vector<float> xs{left, right};
    std::vector<float> ys{top, bottom};
    for (const WindowRect& r : takers) {
      for (const float x : {r.left, r.right()}) {
        // Cuts on or beyond the border would make pieces outside the area, so just those strictly
        // within are kept. For an area from 0 to 100 and a taker from 30 to 60 the cuts are 0, 30,
        // 60 and 100, and the middles tried are 15, 45 and 80.
        if (x > left && x < right) {
          xs.push_back(x);
        }
      }
      for (const float y : {r.top, r.bottom()}) {
        if (y > top && y < bottom) {
          ys.push_back(y);
        }
      }
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        if (freeAt({(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2})) {
          return true;
        }
      }
    }
    return false;
  }
};

// A quarter of the 44 points that LayoutRules asks of a control. At 3 pixels a point the margin is
// 33 pixels.
constexpr float kQuarterFingertipPoints = 11;

bool takesPointer(const GameObject& object) {
  const Button* const button = object.getComponent<Button>();
  // This comes before the picture is looked at: a button that lets the press go on takes no
  // pointer, even with a blocking picture on the same object.
  if (button != nullptr && button->clicksOnPressThrough) {
    return false;
  }
  const Image* const image = object.getComponent<Image>();
  return button != nullptr || (image != nullptr && image->blocksPointer);
}

FingerField fingerFieldOf(const World& world) {
  FingerField field;
  const Screen& screen = world.screen();
  field.window = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
  const float m = kQuarterFingertipPoints * screen.pixelsPerPoint;
  CanvasLayout layout;
  layout.build(world, field.window);
  for (const LaidOutElement& e : layout.screenElements()) {
    if (takesPointer(*e.object)) {
      // The margin goes on all four sides, hence twice `m` on the width and height.
      field.takers.push_back(
          {e.rect.left - m, e.rect.top - m, e.rect.width + 2 * m, e.rect.height + 2 * m});
    }
  }
  return field;
}

// Inactive cells are left out. cellsOutOfReach keeps its results by position in this list, so it
// must fetch the list once and hold on to it.
std::vector<const GameObject*> boardCells(const World& world) {
  std::vector<const GameObject*> cells;
  for (const ObjectRef& cell : world.findAllWithTag("TowerCell")) {
    if (cell->activeInHierarchy()) {
      cells.push_back(cell.get());
    }
  }
  return cells;
}

// The script prints the figure as text with a line break after it, which std::stof ignores.
// Anything that does not start with a number makes it throw, which ends the test.
float cameraFigure(ScriptedGame& game, const std::string& path) {
  return std::stof(game.run("get CameraController." + path));
}

} // namespace

// Sizes are in pixels and the names in points: 2220 x 1080 at 3 is 740 x 360. Keep the smallest
// shape first, because the banner test takes front() as the smallest.
const std::vector<ScreenShape>& screenShapes() {
  static const std::vector<ScreenShape> shapes = {
      {"phone 740x360 at 3", 2220, 1080, 3},   {"phone 780x360 at 3", 2340, 1080, 3},
      {"phone 844x390 at 3", 2532, 1170, 3},   {"tablet 1024x768 at 2", 2048, 1536, 2},
      {"tablet 1280x800 at 2", 2560, 1600, 2}, {"window 1280x720", 1280, 720, 1},
      {"window 1920x1080", 1920, 1080, 1},     {"window 2340x1080", 2340, 1080, 1},
      {"window 2560x1080", 2560, 1080, 1},
  };
  return shapes;
}

// The insets are in pixels, like the sizes, and run left, top, right, bottom: 141 pixels at 3 are
// 47 points on each side, and 63 are 21 along the bottom.
const std::vector<ScreenShape>& phonesWithCutOuts() {
  static const std::vector<ScreenShape> shapes = {
      {"phone 844x390 at 3, notch and home bar", 2532, 1170, 3, {141, 0, 141, 63}},
      {"phone 740x360 at 3, notch at the left", 2220, 1080, 3, {132, 0, 0, 63}},
      {"phone 780x360 at 3, notch at the right", 2340, 1080, 3, {0, 0, 96, 0}},
  };
  return shapes;
}

// The members are built in the order they are declared, since the host needs the platform and the
// session needs the host. The store is in memory, so what one game saves does not reach the next.
ScriptedGame::ScriptedGame()
    : platform_(SqliteStore::openInMemory(std::cerr)), host_(platform_), session_(host_) {
  // Shared by all games and kept until the program ends, so the catalog outlives the games that
  // tests make as locals.
  static const GameScenes scenes;
  registerGameAssets(world().resources());
  world().setSceneCatalog(scenes);
  prepareScriptStart(world(), 0);
}

std::string ScriptedGame::run(const std::string_view lines) {
  std::string printed;
  std::size_t start = 0;
  // The bound is inclusive, so empty input still runs one empty line. For "a\nb" the first line
  // ends at 1 and the next starts at 2; that one ends at 3, the size, and the start of 4 stops the
  // loop.
  while (start <= lines.size()) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    printed += session_.runLine(lines.substr(start, end - start));
    // Status 2 marks a line that failed to run. EXPECT notes it and lets the remaining lines run,
    // with all output so far in the message.
    EXPECT_NE(session_.status(), 2) << printed;
    start = end + 1;
  }
  return printed;
}

void ScriptedGame::setScreen(const ScreenShape& shape) {
  // The cut-outs are replaced with the rest, so a shape without any clears those of the shape
  // before.
  world().screen() = Screen{shape.width, shape.height, shape.pixelsPerPoint, shape.cutOuts};
}

// One walk in drawing order sorts the screen's elements into the report's lists, and the texts'
// owners are matched once it is done. Texts that stand in the world come last and follow looser
// rules.
ScreenReport inspectScreen(const World& world, TtfFonts& fonts, ShownTexts* const texts) {
  SceneRenderer renderer;
  renderer.setTexts(texts);
  ScreenReport report;
  const Screen& screen = world.screen();
  report.window = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
  report.pixelsPerPoint = screen.pixelsPerPoint;
  const SafeInsets& cut = screen.safeInsets;
  report.safeArea = {cut.left, cut.top, report.window.x - cut.left - cut.right,
                     report.window.y - cut.top - cut.bottom};
  const std::optional<CameraView> view = CameraView::of(world, report.window);
  CanvasLayout layout;
  // Without a camera there is no view to pass on, and the layout is built from the window alone.
  layout.build(world, report.window, view ? &*view : nullptr);

  std::vector<std::pair<const GameObject*, WindowRect>> rects;
  const std::vector<LaidOutElement>& elements = layout.screenElements();
  // A dimming backdrop (a plain, see-through picture over the whole window) belongs to the
  // panel right after it; nothing else may be drawn over it.
  const GameObject* dimmedFor = nullptr;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const LaidOutElement& e = elements[i];
    const Image* picture = e.object->getComponent<Image>();
    // The picture must have no sprite, let something through, cover the whole window and have an
    // element after it to belong to. A second backdrop further on takes over from the first.
    if (picture != nullptr && !picture->sprite && picture->color.a < 255 &&
        inside({0, 0, report.window.x, report.window.y}, e.rect) && i + 1 < elements.size()) {
      dimmedFor = elements[i + 1].object;
      // Skipping the rest keeps the backdrop out of the interface's rects, so dimming does not
      // count as covering the board, and keeps it from being judged as a covered element.
      continue;
    }
    if (dimmedFor != nullptr && e.object != dimmedFor && !isAncestor(*dimmedFor, *e.object) &&
        (e.object->getComponent<Button>() != nullptr ||
         e.object->getComponent<Label>() != nullptr)) {
      report.overBackdrop.push_back(e.object);
    }
    // Recorded before the test for cover, so a text can still find its owner's rect when the owner
    // itself is wholly hidden.
    rects.emplace_back(e.object, e.rect);
    if (e.object->getComponent<Button>() != nullptr || e.object->getComponent<Image>() != nullptr) {
      report.interfaceRects.push_back(e.rect);
    }
    // What lies wholly under a panel is out of play; what peeks out from under one collides.
    const Cover cover = coverOf(elements, i);
    if (cover == Cover::Whole) {
      continue;
    }
    const Label* label = e.object->getComponent<Label>();
    // A label that is empty or fully transparent shows nothing, so covering part of it is no
    // problem.
    const bool showsText = label != nullptr && !label->text.empty() && label->color.a > 0;
    if (cover == Cover::Part && (isControl(*e.object) || showsText)) {
      report.partlyCovered.push_back(e.object);
    }
    if (isControl(*e.object)) {
      report.controls.push_back({e.object, e.rect});
    }
    if (const std::optional<ShownText> text =
            measure(renderer, e, fonts, report.pixelsPerPoint, false)) {
      report.texts.push_back(*text);
    }
  }
  // Done after the walk, when the rects of all the elements have been collected.
  for (ShownText& text : report.texts) {
    for (const auto& [object, rect] : rects) {
      if (object == text.owner) {
        text.ownerRect = rect;
      }
    }
  }
  for (const LaidOutElement& e : layout.worldElements()) {
    if (std::optional<ShownText> text = measure(renderer, e, fonts, report.pixelsPerPoint, true)) {
      // World texts are not held to an owner's rect, so layoutProblems skips that check for them.
      text->owner = nullptr;
      // The camera may cut a world text at the window's edge. Such a text is dropped here and so
      // is never reported as leaving the window.
      if (inside(text->rect, {0, 0, report.window.x, report.window.y})) {
        report.texts.push_back(*text);
      }
    }
  }
  return report;
}

std::vector<std::string> layoutProblems(const ScreenReport& report, const LayoutRules& rules) {
  std::vector<std::string> problems;
  for (const GameObject* object : report.partlyCovered) {
    problems.push_back(describe(*object) + " is partly covered by a panel or control");
  }
  for (const GameObject* object : report.overBackdrop) {
    problems.push_back(describe(*object) + " is drawn over a panel's backdrop");
  }
  const float ppp = report.pixelsPerPoint;
  const WindowRect window{0, 0, report.window.x, report.window.y};
  for (const ShownControl& c : report.controls) {
    // The hundredth of a point absorbs rounding in the division. At 3 pixels a point 132 pixels
    // are 44 points and pass, while 131 are 43.67 and fail.
    if (c.rect.width / ppp < rules.fingerPoints - 0.01f ||
        c.rect.height / ppp < rules.fingerPoints - 0.01f) {
      problems.push_back(describe(*c.object) + " is " + std::to_string(c.rect.width / ppp) + " x " +
                         std::to_string(c.rect.height / ppp) + " points");
    }
    if (!inside(c.rect, window)) {
      problems.push_back(describe(*c.object) + " " + describe(c.rect) + " leaves the window");
    }
  }
  // Buttons never cover each other.
  for (std::size_t i = 0; i < report.controls.size(); ++i) {
    // Starting at i + 1 names each pair once and never compares a control with itself.
    for (std::size_t j = i + 1; j < report.controls.size(); ++j) {
      const ShownControl& a = report.controls[i];
      const ShownControl& b = report.controls[j];
      if (overlap(a.rect, b.rect)) {
        problems.push_back(describe(*a.object) + " and " + describe(*b.object) + " overlap");
      }
    }
  }
  for (std::size_t i = 0; i < report.texts.size(); ++i) {
    const ShownText& t = report.texts[i];
    const float least = t.inWorld ? rules.worldTextPoints : rules.textPoints;
    const std::string name = describe(*t.label) + " \"" + t.shown + "\"";
    if (t.points < least - 0.01f) {
      problems.push_back(name + " is drawn at " + std::to_string(t.points) + " points");
    }
    if (!inside(t.rect, window)) {
      problems.push_back(name + " " + describe(t.rect) + " leaves the window");
    }
    if (t.owner != nullptr && !inside(t.rect, t.ownerRect)) {
      problems.push_back(name + " " + describe(t.rect) + " runs out of " + describe(*t.owner) +
                         " " + describe(t.ownerRect));
    }
    // World texts and interface texts share one list, so a figure over an enemy that runs into a
    // label is reported too.
    for (std::size_t j = i + 1; j < report.texts.size(); ++j) {
      if (overlap(t.rect, report.texts[j].rect)) {
        problems.push_back(name + " " + describe(t.rect) + " runs into " +
                           describe(*report.texts[j].label) + " " + describe(report.texts[j].rect));
      }
    }
  }
  return problems;
}

std::vector<std::string> outsideSafeArea(const ScreenReport& report) {
  std::vector<std::string> problems;
  for (const ShownControl& c : report.controls) {
    if (!inside(c.rect, report.safeArea)) {
      problems.push_back(describe(*c.object) + " " + describe(c.rect) + " reaches into a cut-out");
    }
  }
  for (const ShownText& t : report.texts) {
    // World texts stand where the board puts them, so the cut-outs bind just the interface's own
    // texts.
    if (!t.inWorld && !inside(t.rect, report.safeArea)) {
      problems.push_back(describe(*t.label) + " " + describe(t.rect) + " reaches into a cut-out");
    }
  }
  return problems;
}

float interfaceCoverage(const ScreenReport& report) {
  // The exact area of the union, over the grid that the rects' own edges make.
  std::vector<float> xs{0, report.window.x};
  std::vector<float> ys{0, report.window.y};
  // What hangs over the window's edge must not count, or the share could pass 1.
  const auto clampTo = [](const float v, const float high) { return std::clamp(v, 0.0f, high); };
  for (const WindowRect& r : report.interfaceRects) {
    xs.push_back(clampTo(r.left, report.window.x));
    xs.push_back(clampTo(r.right(), report.window.x));
    ys.push_back(clampTo(r.top, report.window.y));
    ys.push_back(clampTo(r.bottom(), report.window.y));
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  double area = 0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const Vec2 middle{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
      // No edge runs through a grid piece, so its middle speaks for all of it, and overlaps count
      // once. In a window 100 wide, two full-height rects from 0 to 50 and from 25 to 75 cover
      // 0.75 of it, not 1.
      const bool covered =
          std::any_of(report.interfaceRects.begin(), report.interfaceRects.end(),
                      [&middle](const WindowRect& r) { return r.contains(middle); });
      if (covered) {
        area += static_cast<double>(xs[i + 1] - xs[i]) * static_cast<double>(ys[j + 1] - ys[j]);
      }
    }
  }
  const double whole = static_cast<double>(report.window.x) * static_cast<double>(report.window.y);
  // A window without area would divide by zero; its coverage is 0.
  return whole > 0 ? static_cast<float>(area / whole) : 0;
}

std::vector<CellSight> cellsInView(const World& world) {
  const FingerField field = fingerFieldOf(world);
  const std::optional<CameraView> view = CameraView::of(world, field.window);
  std::vector<CellSight> sights;
  for (const GameObject* cell : boardCells(world)) {
    CellSight sight{cell->name()};
    // Without a camera the cell stays marked as neither shown nor under a control.
    if (view) {
      const Vec3 at = cell->transform().position();
      const Vec2 centre = view->toWindow({at.x, at.y});
      sight.shown = WindowRect{0, 0, field.window.x, field.window.y}.contains(centre);
      // A cell outside the window is not counted as under a control, even where a control's margin
      // reaches past the edge.
      sight.underControl = sight.shown && field.takenAt(centre);
    }
    sights.push_back(sight);
  }
  return sights;
}

// Zooms all the way out, then in step by step, and notes at each step which cells a drag could
// bring to a free point. The steps are counted so that the zoom can be put back.
std::vector<std::string> cellsOutOfReach(ScriptedGame& game) {
  const auto size = [&game] { return cameraFigure(game, "camera.orthographicSize"); };
  // Clicks, lets a frame pass and tells whether the camera's size changed. At the end of the range
  // the click changes nothing, and that false ends the loops below.
  const auto step = [&game, &size](const char* button) {
    const float before = size();
    game.run(std::string("click \"@") + button + "\"\nframe");
    return size() != before;
  };
  int stepsOut = 0;
  while (step("Zoom Out Button")) {
    ++stepsOut;
  }
  // Read once, at the farthest zoom, and used for all the steps after it: the controls are taken
  // to stay put while the board scales.
  const FingerField field = fingerFieldOf(game.world());
  const std::vector<const GameObject*> cells = boardCells(game.world());
  std::vector<bool> reached(cells.size(), false);
  int stepsIn = 0;
  // The body runs before the first zoom in, so the farthest view is tried as well.
  do {
    const float clampX = cameraFigure(game, "clampX");
    const float clampY = cameraFigure(game, "clampY");
    // The camera's size is half the height it sees. At 6.8 in a window 1080 high, 13.6 units fill
    // it, at about 79.4 pixels a unit.
    const float perUnit = field.window.y / (2 * size());
    // Wherever a drag may put the camera, the cell's centre lands in this rect of the window.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Vec3 at = cells[i]->transform().position();
      // The camera may stand from -clamp to +clamp. At +clampX the cell is farthest left, which
      // gives the rect's left edge; window y runs downwards, so the top edge comes from -clampY.
      // With a window 1920 wide, 80 pixels a unit, clampX 2 and a cell at x = 3, the rect runs
      // from 960 + 80 = 1040 to 1360.
      const WindowRect area{field.window.x / 2 + (at.x - clampX) * perUnit,
                            field.window.y / 2 - (at.y + clampY) * perUnit, 2 * clampX * perUnit,
                            2 * clampY * perUnit};
      reached[i] = reached[i] || field.freeSomewhereIn(area);
    }
    ++stepsIn;
  } while (step("Zoom In Button"));
  // `stepsIn` counts the views tried, one more than the zooms made, hence the start at 1. From the
  // third of five sizes, counted from the farthest, stepsOut is 2 and stepsIn is 5: four steps out
  // and two in lead back to the third.
  for (int i = 1; i < stepsIn; ++i) {
    step("Zoom Out Button");
  }
  for (int i = 0; i < stepsOut; ++i) {
    step("Zoom In Button");
  }
  std::vector<std::string> missed;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!reached[i]) {
      missed.push_back(cells[i]->name());
    }
  }
  return missed;
}

ReachFigures reachFigures(ScriptedGame& game) {
  ReachFigures figures;
  // The view is read before cellsOutOfReach starts to zoom, so these figures describe the screen
  // as the caller left it.
  for (const CellSight& sight : cellsInView(game.world())) {
    ++figures.cells;
    figures.shown += sight.shown ? 1 : 0;
    figures.underControls += sight.underControl ? 1 : 0;
  }
  figures.inReach = figures.cells - static_cast<int>(cellsOutOfReach(game).size());
  return figures;
}

} // namespace mw::test
