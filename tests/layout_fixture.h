#pragma once

#include "drivers/sdl/sdl_text.h"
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
};

// The phones, tablets and windows every screen of the game must work on.
const std::vector<ScreenShape>& screenShapes();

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

// The share of the window that the interface covers, from 0 to 1.
float interfaceCoverage(const ScreenReport& report);

} // namespace mw::test
