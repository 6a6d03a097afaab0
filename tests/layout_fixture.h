#pragma once

#include "drivers/sdl/sdl_text.h"
#include "engine/screen.h"
#include "frontend/headless/headless_platform.h"
#include "frontend/headless/headless_script_host.h"
#include "render/canvas_layout.h"
#include "render/scene_renderer.h"
#include "script/script_line_session.h"

#include <string>
#include <string_view>
#include <vector>

// What the interface looks like to a person: how large its controls and letters are in points,
// whether anything collides, and how much of the board it covers, on a screen of a given shape.
namespace mw::test {

struct ScreenShape {
  const char* name;
  int width;
  int height;
  float pixelsPerPoint;
  SafeInsets cutOuts{};
};

// The phones, tablets and windows every screen of the game must work on.
const std::vector<ScreenShape>& screenShapes();
// Phones with cut-outs: a notch at one side or both, the home bar along the bottom.
const std::vector<ScreenShape>& phonesWithCutOuts();

// The game as the runner sets it up, driven by script lines.
class ScriptedGame {
public:
  ScriptedGame();
  // Runs the lines; a line that fails to run fails the test.
  std::string run(std::string_view lines);
  // One line, whatever becomes of it.
  void runQuietly(std::string_view line) { session_.runLine(line); }
  void setScreen(const ScreenShape& shape);
  World& world() { return platform_.world(); }

private:
  HeadlessPlatform platform_;
  HeadlessScriptHost host_;
  ScriptLineSession session_;
};

struct ShownControl {
  const GameObject* object;
  WindowRect rect;
};

struct ShownText {
  const GameObject* label;
  // What it says on the screen, lines broken as drawn.
  std::string shown;
  // Where the letters are drawn, after any shrinking to the label's width.
  WindowRect rect;
  float points;
  // The button or picture the text sits on, if any.
  const GameObject* owner;
  WindowRect ownerRect;
  bool inWorld;
};

struct ScreenReport {
  Vec2 window;
  // The window less the phone's cut-outs, where the interface keeps.
  WindowRect safeArea;
  float pixelsPerPoint = 1;
  std::vector<ShownControl> controls;
  std::vector<ShownText> texts;
  // What the interface lays over the board: every visible picture and button.
  std::vector<WindowRect> interfaceRects;
  // Buttons and labels that peek out from under a panel or another control.
  std::vector<const GameObject*> partlyCovered;
  // Buttons and labels drawn over the backdrop of a panel they are not part of.
  std::vector<const GameObject*> overBackdrop;
};

// Reads what the world shows on its screen now, measuring text with the desktop's font: each
// label's text as the renderer shows it through `texts` (English, as fields hold it, without).
ScreenReport inspectScreen(const World& world, TtfFonts& fonts, ShownTexts* texts = nullptr);

struct LayoutRules {
  float fingerPoints = 44;
  float textPoints = 12;
  // Hit points over enemies may be smaller.
  float worldTextPoints = 10;
};

// Every way the screen breaks the rules, in words; empty when it keeps them.
std::vector<std::string> layoutProblems(const ScreenReport& report, const LayoutRules& rules = {});

// Every control and text that reaches into a cut-out, in words: what stretches across the
// window (bars, backdrops) may, the rest keeps inside the safe area.
std::vector<std::string> outsideSafeArea(const ScreenReport& report);

// The share of the window that the interface covers, from 0 to 1.
float interfaceCoverage(const ScreenReport& report);

// Where the board's cells stand to a finger: a cell is free to tap where its centre lies in
// the window, a quarter fingertip clear of everything that takes the pointer (a finger aimed
// at the centre then meets the cell and no control).
struct CellSight {
  std::string name;
  bool shown = false;
  bool underControl = false;
};

// The cells as the view shows them now.
std::vector<CellSight> cellsInView(const World& world);

// The cells a player cannot bring free to tap from here with the zoom buttons and a drag, at
// any zoom step and any place the camera may be dragged to. The zoom is as it was afterwards.
std::vector<std::string> cellsOutOfReach(ScriptedGame& game);

// How many of the cells show, show under a control, and are in reach: what the reports print.
struct ReachFigures {
  int cells = 0;
  int shown = 0;
  int underControls = 0;
  int inReach = 0;
};
ReachFigures reachFigures(ScriptedGame& game);

} // namespace mw::test
